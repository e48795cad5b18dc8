// The unit's life story: copied from the histories catalogue and told for the side that the unit
// serves now, so that a unit which changed sides shows a status line in place of the story that no
// longer holds.
#include "Game/Client/Units/kaRenderableUnit.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"

namespace {

constexpr const char* kCurrentStatusLabel = "Current Status:";

// The heading of the story part of each side.
const char* StoryLabel(uint8_t side) {
    switch (side) {
    case SideNeutral:
        return "Current Story:";
    case SideGood:
        return "Faith Story:";
    case SideEvil:
        return "Allegiance Story:";
    default:
        return "";
    }
}

} // namespace

bool IsWidowOrWoman(const kaRenderableUnit& unit) {
    const kaUnitTemplate* unitTemplate = unit.GetTemplate();
    return unitTemplate &&
           (unitTemplate->name == "Widow" || unitTemplate->name.find("Woman") != std::string::npos);
}

void kaRenderableUnit::GetStoryText(int32_t index, uint8_t storyOf, uint8_t resolvedSide, bool hero) {
    SetHistoryIndex(index);
    storySide = resolvedSide;
    const kaHistoriesManager& histories = kaHistories::Instance();
    const bool female = IsWidowOrWoman(*this);
    storyRecord = histories.GetHistory(resolvedSide, static_cast<uint32_t>(index), female, hero);
    std::string& story = storyRecord.story;
    if (storyOf == kNoStorySide && resolvedSide == side) {
        story += "\n" + histories.GetStatusIndex(side, kNoStorySide);
        return;
    }
    size_t at = story.find(StoryLabel(resolvedSide));
    if (at == std::string::npos)
        at = story.find(kCurrentStatusLabel);
    if (at == std::string::npos)
        return;
    const uint8_t toldFor = side != storyOf ? storyOf : resolvedSide;
    story.replace(at, std::string::npos, histories.GetStatusIndex(side, toldFor));
}
