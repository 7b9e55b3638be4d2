#pragma once
// The stamps of a novel's scripts and pictures, to tell when one changes on disk.

#include <map>
#include <optional>
#include <string>

#include "platform/file_stamp.h"

class NovelFileStamps {
public:
    // Takes the stamps of the files in folder's script/, background/ and foreground/ as they are now.
    explicit NovelFileStamps(std::string folder);

    // The path, inside the novel, of a file made, changed or removed since the stamps were last
    // taken, which are taken anew; none where every file stands as it was.
    std::optional<std::string> changedFile();

private:
    std::map<std::string, FileStamp> take() const;

    std::string folder;
    std::map<std::string, FileStamp> stamps;  // by the path inside the novel
};
