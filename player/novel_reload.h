#pragma once

#include <cstddef>

class Novel;

// Asked by the play screen at each update whether its novel is to be read again from disk. One
// that answers true has arranged for the novel to open again at the page that then holds command,
// and the play screen makes the screens anew.
class NovelReload {
public:
    virtual ~NovelReload() = default;
    virtual bool reloadsAt(const Novel& novel, std::size_t command) = 0;
};
