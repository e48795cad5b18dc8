// The engine core: the one object through which the program and the server reach the engine.
//
// The program loads the module "wkCore.dll" at run time and calls CreateCoreInterface once; it hands the
// same core to the server, which uses it on its own thread. The clock, the files, LoadMap, the entity
// factory and the icon look-up need no window and may be called from both threads at once; a stream,
// a file reader and a map belong to the thread that made them.
#pragma once

#include "Engine/Api/wkIBufferManager.h"
#include "Engine/Api/wkIFile.h"
#include "Engine/Api/wkIFileSystem.h"
#include "Engine/Api/wkIIconManager.h"
#include "Engine/Api/wkIKeyboard.h"
#include "Engine/Api/wkIMouse.h"
#include "Engine/Api/wkIReadFileStream.h"
#include "Engine/Api/wkISoundSystem.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIVideoPlayer.h"
#include "Engine/Api/wkIWriteFileStream.h"
#include "Engine/Api/wkOwned.h"
#include "Platform/Export.h"

#include <string>

class wkIDrawContext;
class wkIGraphicsDevice;
class wkIInputCapture;
class wkIPostEffects;
class wkIReactionRegistry;
class wkIWindowLoader;
class wkIWindowManager;
class wkIWindowUnloader;
class wkIMap;
class wkIOverlay;
class wkIPicker;
class wkIWorld;
struct wkDeviceSettings;

class wkICore {
public:
    virtual wkITimer* GetTimer() = 0;

    // The device that makes scene entities. Without a window it still makes them, with their bounding
    // boxes, for the server.
    virtual wkIGraphicsDevice* GetGraphicsDevice() = 0;

    // Opens the window and its device, which from then on is the core's device; null when there is no
    // display or no OpenGL 3.3, with `error` a sentence that says so. The calling thread holds the
    // device's context. Once per core.
    virtual wkIGraphicsDevice* CreateGraphicsDevice(const wkDeviceSettings& settings, std::string& error) = 0;

    virtual wkOwned<wkIReadFileStream> CreateReadFileStream() = 0;
    virtual wkOwned<wkIWriteFileStream> CreateWriteFileStream() = 0;
    // A new, closed data file reader.
    virtual wkOwned<wkIFile> GetFile() = 0;
    virtual wkIFileSystem* GetFileSystem() = 0;

    // The map of that data path, for the server: null when its files are missing, cut short or
    // inconsistent, with one log record that names the file and the fault. Each call gives a map of its
    // own, so the program's and the server's maps live side by side.
    virtual wkOwned<wkIMap> LoadMap(const std::string& file) = 0;

    // The program's own map of that file, with the terrain and buildings that the world draws; it frees
    // the one before with all its entities. Null when its files do not load (one log record names the
    // file). Reads files only, so it may run while another thread draws.
    virtual wkIWorld* LoadClientMap(const std::string& file) = 0;
    // The program's world, drawn by the device; its map is null until LoadClientMap.
    virtual wkIWorld* GetWorld() = 0;
    // The window device's picker and overlay; null before CreateGraphicsDevice.
    virtual wkIPicker* GetPicker() = 0;
    virtual wkIOverlay* GetOverlay() = 0;
    // The window device's dynamic buffers by id (wkIBufferManager.h); null without a window device.
    virtual wkIBufferManager* GetBufferManager() = 0;
    // The window device's post-effect pass (wkIPostEffects.h); null without a window device.
    virtual wkIPostEffects* GetPostEffects() = 0;
    // Whether the game view takes the player's input (wkIInputCapture.h); there with or without a window.
    virtual wkIInputCapture* GetInputCapture() = 0;
    // The window device's OpenGL context, to hand to another thread (wkIDrawContext.h); null without a
    // window device.
    virtual wkIDrawContext* GetContext() = 0;

    virtual wkIIconManager* GetIconManager() = 0;

    // The interface's window system (Docs/data.md, "Layouts"); Reset leaves it as it is.
    virtual wkIReactionRegistry* GetReactionRegistry() = 0;
    virtual wkIWindowLoader* GetWindowLoader() = 0;
    virtual wkIWindowUnloader* GetWindowUnloader() = 0;
    virtual wkIWindowManager* GetWindowManager() = 0;

    // The mouse queue and the keyboard read the window of the graphics device: false while the core has
    // none (CreateGraphicsDevice). A second call after success changes nothing. The keyboard provides
    // the key binder's functions in the main Lua state, so it comes before "input.cfg" runs.
    virtual bool InitMouse() = 0;
    // Null before InitMouse succeeded.
    virtual wkIMouse* GetMouse() = 0;
    virtual bool InitKeyboard() = 0;
    virtual wkIKeyboard* GetKeyboard() = 0;

    // Opens videos; works without a window, but a stream gives a texture only to the graphics device's
    // context.
    virtual wkIVideoPlayer* GetVideoPlayer() = 0;

    // Opens the audio device: 0, or a negative wkSoundResult when there is none, and the game runs
    // silent. A second call after success changes nothing.
    virtual int32_t InitSound() = 0;
    // A reference to the sound system, which the caller gives back with Release: 0, or negative, with
    // `system` null, while there is no sound.
    virtual int32_t GetSoundSystem(wkOwned<wkISoundSystem>& system) = 0;

    // Whether the program's window has the focus; the program's main loop idles while it has not.
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;

    // Ends the program's game: frees what the core holds for it. A map from LoadMap belongs to its caller
    // and is left alone, so a server that still runs keeps its map.
    virtual void Reset() = 0;

protected:
    // Only DestroyCoreInterface ends a core.
    virtual ~wkICore() = default;
};

// The module's exports. CreateCoreInterface gives null when the engine cannot start.
extern "C" {
SC_EXPORT wkICore* CreateCoreInterface();
SC_EXPORT void DestroyCoreInterface(wkICore* core);
}

using wkCreateCoreInterfaceFunction = wkICore*();
using wkDestroyCoreInterfaceFunction = void(wkICore*);
