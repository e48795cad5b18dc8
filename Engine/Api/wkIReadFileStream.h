// A stream that reads a whole file from its start: a saved game, a replay.
//
// A relative path is looked for in the user folder, then under Data/; an absolute one must lie in one of
// them. Either slash and any case are accepted, and ".." is refused.
#pragma once

#include "Engine/Api/wkIStream.h"
#include "Engine/Api/wkOwned.h"

#include <string>

class wkIReadFileStream : public wkIStream {
public:
    // Closes a file opened before; false when the file is missing or refused.
    virtual bool Open(const std::string& path) = 0;
    // False when no file was open or it could not be closed.
    virtual bool Close() = 0;
    virtual void Release() = 0;
};
