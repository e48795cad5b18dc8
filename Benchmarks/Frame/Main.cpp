// frame_benchmark: the game view of the real program at 1024 x 768 with 1,000 units in the game and
// 100 of them in view, on the game's lowest settings and on its defaults. Each setting runs in a
// process of its own, started from this one; each plays a single game on the crowded benchmark city
// with its own server, as the program does, and measures the frames once the crowd is there.
//
// Prints `fps_low`, `fps_default`, `update_ms` (the frame's time outside drawing, at the defaults),
// `peak_mb` (the larger peak of the two processes), `units_in_view` (the fewest in any measured frame of
// either run) and the figures behind them, among them `processor_ms`, the processor time of a frame over
// all the process's threads. A unit is in view when the point where it stands lies inside the camera's
// view volume; the buildings are not counted, in view or in the game. Needs a display; run
// with Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1) in a network of its own, as the game listens
// on its fixed port:
//
//     Xvfb :196 -screen 0 1280x1024x24 &
//     DISPLAY=:196 LIBGL_ALWAYS_SOFTWARE=1 unshare -rn build/release/bin/frame_benchmark
#include "Benchmarks/Tick/CityData.h"
#include "TimedCore.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkIMouse.h"
#include "Engine/Core/wkCore.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Stockpile/CfgVar.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Scripting.h"
#include "Tests/Support/PrivateNetwork.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kMap = "crowd.xml";
constexpr size_t kUnitsInGame = 1000;
// The crowd on the square that the camera looks at.
constexpr size_t kUnitsWatched = 100;
constexpr auto kStartTime = std::chrono::seconds(180);
// Frames after the crowd came, while its first walks are planned and the models reach the GPU.
constexpr auto kWarmUp = std::chrono::seconds(5);
constexpr auto kMeasured = std::chrono::seconds(20);
constexpr double kBytesPerMb = 1024.0 * 1024.0;

// The game's lowest settings, as the options dialog's lowest choices set them.
const std::array<std::pair<const char*, bool>, 5> kLowestSwitches = {{
    {"r_shadows_enabled", false},
    {"r_global_dynamic_shadows", false},
    {"r_bump_enabled", false},
    {"r_light_map_enabled", false},
    {"cl_skip_heavy_effects", true},
}};
const std::array<std::pair<const char*, unsigned>, 2> kLowestLevels = {{
    {"r_detail_level", 0},
    {"r_texture_quality", 8},
}};

bool ApplyLowestSettings() {
    for (const auto& [name, value] : kLowestSwitches) {
        Cfg::Var<bool>* var = Cfg::FindVar<bool>(name);
        if (!var)
            return false;
        var->Set(value);
    }
    for (const auto& [name, value] : kLowestLevels) {
        Cfg::Var<unsigned>* var = Cfg::FindVar<unsigned>(name);
        if (!var)
            return false;
        var->Set(value);
    }
    return true;
}

// Processor seconds that the process has spent, all its threads: the software renderer's among them,
// which a busy machine makes wait but does not make work more.
double ProcessorSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

// The process's peak resident memory, from the kernel's record.
double PeakMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0 / kBytesPerMb;
    }
    return 0;
}

// A fresh home, so that no user.cfg of the one who runs it changes the settings.
void UseFreshHome(const fs::path& home) {
    fs::create_directories(home / "Documents");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
}

// The units that move, the buildings left out.
struct Crowd {
    size_t units = 0;
    size_t inView = 0;
};

Crowd CountCrowd(clMain& application, wkIGraphicsDevice& device) {
    Crowd crowd;
    clClientHandler* session = application.GetClientHandler();
    if (!session)
        return crowd;
    const wkICamera& camera = *device.GetCamera();
    for (const auto& [id, unit] : session->GetUnits()) {
        if (unit->IsStatic())
            continue;
        ++crowd.units;
        if (camera.IsPointVisible(unit->GetEntityPosition()))
            ++crowd.inView;
    }
    return crowd;
}

// One setting's run: the lines it prints, for the first process to gather.
int RunGame(bool lowest) {
    if (!Tests::EnterPrivateNetwork())
        std::cerr << "no network of its own: the game's port is the machine's\n";
    const fs::path home = fs::temp_directory_path() / ("sablecrest-frame-home-" + std::to_string(getpid()));
    UseFreshHome(home);
    const CityData data("frame");
    wkCore engine({data.Path(), Folders::UserFolder()});
    TimedCore core(engine);
    g_core = &core;
    if (lowest && !ApplyLowestSettings()) {
        std::cerr << "a setting of the lowest choices is not there\n";
        return 1;
    }
    Cfg::FindVar<std::string>("cl_map_single_name")->Set(kMap);
    std::string error;
    wkIGraphicsDevice* device = core.CreateGraphicsDevice(wkDeviceSettings{}, error);
    if (!device) {
        std::cerr << error << "\n";
        return 1;
    }
    auto application = std::make_unique<clMain>("");
    g_main = application.get();
    bool started = application->Initialize(device->GetPresentationWindow()) &&
                   Scripting::DoFile(Scripting::GetMainState(), "input.cfg");
    // The pointer rests in the middle of the view, where it scrolls nothing.
    if (started)
        core.GetMouse()->OnMouseMove(static_cast<int32_t>(device->GetWidth() / 2),
                                     static_cast<int32_t>(device->GetHeight() / 2), 0);
    started = started && application->ShowMainMenu() && application->Update() &&
              application->StartGame(false, clMain::GameSinglePlayer, "");
    const Clock::time_point deadline = Clock::now() + kStartTime;
    while (started && Clock::now() < deadline &&
           !(application->GetRendererType() == clMain::RendererGame &&
             CountCrowd(*application, *device).units >= kUnitsInGame)) {
        if (!application->Update())
            break;
    }
    const Crowd crowd = CountCrowd(*application, *device);
    if (crowd.units < kUnitsInGame) {
        std::cerr << "the game with its crowd did not come: " << crowd.units << " units\n";
        return 1;
    }
    for (const Clock::time_point end = Clock::now() + kWarmUp; Clock::now() < end;)
        application->Update();
    TimedDevice& timed = *core.GetTimedDevice();
    timed.TakeDrawSeconds();
    uint32_t frames = 0;
    const double processorStart = ProcessorSeconds();
    const Clock::time_point start = Clock::now();
    size_t leastInView = SIZE_MAX;
    while (Clock::now() - start < kMeasured) {
        application->Update();
        ++frames;
        leastInView = std::min(leastInView, CountCrowd(*application, *device).inView);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double processorSeconds = ProcessorSeconds() - processorStart;
    const double drawSeconds = timed.TakeDrawSeconds();
    const Crowd last = CountCrowd(*application, *device);
    std::cout << "width: " << device->GetWidth() << "\n"
              << "height: " << device->GetHeight() << "\n"
              << "units: " << last.units << "\n"
              << "units_in_view: " << last.inView << "\n"
              << "least_units_in_view: " << leastInView << "\n"
              << "frames: " << frames << "\n"
              << "fps: " << frames / seconds << "\n"
              << "frame_ms: " << 1000.0 * seconds / frames << "\n"
              << "draw_ms: " << 1000.0 * drawSeconds / frames << "\n"
              << "update_ms: " << 1000.0 * (seconds - drawSeconds) / frames << "\n"
              << "processor_ms: " << 1000.0 * processorSeconds / frames << "\n"
              << "peak_mb: " << PeakMb() << "\n"
              << std::flush;
    g_main = nullptr;
    application.reset();
    g_core = nullptr;
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return 0;
}

// Runs this program for one setting and reads its `name: value` lines.
bool RunSetting(const char* self, const char* setting, std::map<std::string, std::string>& figures) {
    const std::string command = std::string("'") + self + "' --settings " + setting;
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), child)) {
        const std::string line(buffer.data());
        const size_t colon = line.find(": ");
        if (colon != std::string::npos)
            figures[line.substr(0, colon)] = line.substr(colon + 2, line.find('\n') - colon - 2);
    }
    return pclose(child) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--settings") == 0)
        return RunGame(std::strcmp(argv[2], "low") == 0);
    if (argc != 1) {
        std::cerr << "usage: frame_benchmark\n";
        return 2;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    std::map<std::string, std::string> low, standard;
    if (!RunSetting(self.c_str(), "low", low) || !RunSetting(self.c_str(), "default", standard)) {
        std::cerr << "a run did not finish\n";
        return 1;
    }
    for (const auto& [name, value] : low)
        std::cout << name << "_low_run: " << value << "\n";
    for (const auto& [name, value] : standard)
        std::cout << name << "_default_run: " << value << "\n";
    std::cout << "fps_low: " << low["fps"] << "\n"
              << "fps_default: " << standard["fps"] << "\n"
              << "update_ms: " << standard["update_ms"] << "\n"
              << "peak_mb: " << std::max(std::stod(low["peak_mb"]), std::stod(standard["peak_mb"])) << "\n";
    const size_t inView =
        std::min(std::stoul(low["least_units_in_view"]), std::stoul(standard["least_units_in_view"]));
    std::cout << "units_in_view: " << inView << "\n";
    if (inView < kUnitsWatched)
        std::cerr << "fewer than " << kUnitsWatched << " units stayed in view\n";
    return 0;
}
