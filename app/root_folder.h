#pragma once
// The folder that holds novels/, which becomes the run's working folder, and the folder that
// F12's screenshots go to.
//
// --root names it. Otherwise a program with novels/ beside it (the build tree, a copied folder)
// reads those; an installed program, with none beside it, reads the reader's own folder
// $XDG_DATA_HOME/hanashi. On the first start that folder is made, with links in its novels/ to
// the demo novels installed with the program, so the first list is not empty.

#include <optional>
#include <string>

// Which folder a run entered: the one --root named, the program's, or the reader's data folder.
enum class RootKind { given, programFolder, readerData };

// Enters the root folder: `root` when given, else as above for the program file at
// programPath (argv[0]). Logs where an installed program looks for novels. Nothing, after
// saying why on standard error, when the folder cannot be entered.
std::optional<RootKind> enterRootFolder(const std::optional<std::string>& root, std::string programPath);

// Where F12 saves screenshots for a run in that root: Hanashi/ in the reader's pictures folder
// for the reader's data folder, else screenshots/ of the working folder.
std::string screenshotFolderFor(RootKind root);

// Where the reader's bookmarks and pages seen go for a run in that root: hanashi/saves in the
// reader's state folder for the reader's data folder, else saves/ beside novels/.
std::string savesFolderFor(RootKind root);
