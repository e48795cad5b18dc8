// A mission script in either form: a new game on the test map loads it, and a player plays a few ticks
// so that its first triggers run.
#include "FuzzServer.h"
#include "FuzzTargets.h"
#include "FuzzWorld.h"

namespace Fuzz {
namespace {

// The test map names its script in the text form; the global script, which every map reads too, is
// the XML form and is not shipped.
constexpr const char* kTextScript = "Scripts/test.crs";
constexpr const char* kXmlScript = "Scripts/global.xml";
constexpr int kTicksAfter = 20;

} // namespace

int MissionScript(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const ReplacedDataFile script(World::Get(), data[0] % 2 == 0 ? kTextScript : kXmlScript, data + 1,
                                  size - 1);
    ServerGame game("test.xml");
    if (!game.IsUp() || !game.Reach(Stage::InGame))
        return 0;
    game.Tick(kTicksAfter);
    return 0;
}

} // namespace Fuzz
