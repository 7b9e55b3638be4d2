#pragma once
// The reader's own folders as the freedesktop.org conventions name them: the home folder, the
// data folder ($XDG_DATA_HOME), the configuration folder ($XDG_CONFIG_HOME) and the pictures
// folder (xdg-user-dir).

#include <string>

// $HOME when it is an absolute path, else the home folder of the user's password entry; empty
// when neither names one.
std::string homeFolder();
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty without a home folder.
std::string dataHome();
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; empty without a home folder.
std::string configHome();
// $XDG_STATE_HOME when it is an absolute path, else ~/.local/state; empty without a home folder.
std::string stateHome();
// The folder that `xdg-user-dir PICTURES` names, else ~/Pictures. xdg-user-dir answers the home
// folder itself for a user who set no pictures folder, and that counts as none.
std::string picturesFolder();
