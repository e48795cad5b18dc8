// A stream that writes a whole file in the user folder: a saved game, the replay recording.
//
// A relative path lies in the user folder, and so must an absolute one; either slash and any case are
// accepted for folders that exist, missing folders are created, and ".." is refused.
#pragma once

#include "Engine/Api/wkIStream.h"
#include "Engine/Api/wkOwned.h"

#include <string>

class wkIWriteFileStream : public wkIStream {
public:
    enum Mode {
        // Fills a temporary file beside the target. Close(true) flushes it to the disk and puts it in the
        // target's place; anything else removes it, and a file that was there before stays untouched.
        Replace,
        // Writes the target itself. What was written stays when the stream is only released.
        Direct,
    };

    // Closes a file opened before; false when the path is refused or cannot be created.
    virtual bool Open(const std::string& path, Mode mode) = 0;

    // keep: finish the file; false when it could not be finished, and then a Replace stream leaves the
    // earlier file in place. Without keep the file is discarded (removed in both modes) and the answer is
    // false. False too when no file is open.
    virtual bool Close(bool keep) = 0;
    virtual void Release() = 0;
};
