/*
 * Copies the session's statistics into a map of typed values and writes each as text into the
 * child window whose index is its key. Show drives both steps, and the tables below decide which
 * figure goes to which child. The entries are rebuilt on every call, so nothing is carried over
 * from an earlier showing.
 */
#include "Game/Client/UI/Mission/StatisticsWindow.h"

#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <boost/format.hpp>

namespace WK_UI {

using namespace Mission;

namespace {

using Stats = clGameStatistics;

constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kSecondsPerHour = 3600;

// The counters by the key of the child that shows them; the mission time is key 1, the scores 2 to 6
// and the empty entry 29.
struct CounterRow {
    // Used both as the map key and as the child index, so a changed key moves the figure to
    // another text of the layout.
    int32_t key;
    Stats::Count count;
};
constexpr CounterRow kCounterRows[] = {
    {7, Stats::AcquiredBuildings}, {8, Stats::UpgradedBuildings},   {9, Stats::LostBuildings},
    {10, Stats::PickedUpScrolls},  {11, Stats::UsedScrolls},        {12, Stats::RecruitedUnits},
    {13, Stats::TrainedUnits},     {14, Stats::TrainedBattleUnits}, {15, Stats::UpgradedUnits},
    {16, Stats::ProducedUnits},    {17, Stats::MaximumUnits},       {18, Stats::KilledUnits},
    {19, Stats::LostUnits},        {20, Stats::AverageSpirit},      {21, Stats::AverageMoney},
    {22, Stats::AverageFood},      {23, Stats::AverageHousing},     {25, Stats::MaximumSpirit},
    {26, Stats::MaximumMoney},     {27, Stats::MaximumFood},        {28, Stats::MaximumHousing},
};
// Key 24, which the counter table leaves out, is here because actions per minute is stored among
// the scores.
struct ScoreRow {
    int32_t key;
    Stats::Score score;
};
constexpr ScoreRow kScoreRows[] = {
    {2, Stats::TotalUnits},   {3, Stats::GameScore},   {4, Stats::UnitScore},
    {5, Stats::EconomyScore}, {6, Stats::BattleScore}, {24, Stats::ActionsPerMinute},
};
constexpr int32_t kMissionTimeKey = 1;
constexpr int32_t kEmptyKey = 29;

} // namespace

void StatisticsWindow::Show(bool visible) {
    // Stamped on every call, also when hiding or when no window is bound.
    shownAt = NowMs();
    if (!window)
        return;
    Windows()->ShowModal(window, visible ? 1 : 0, true);
    SetVisible(window, visible);
    // Visibility has to be set before this point, because WriteTexts does nothing for a hidden
    // window. Hiding therefore renews the entries but leaves the texts alone.
    FillEntries();
    WriteTexts();
}

void StatisticsWindow::FillEntries() {
    entries.clear();
    const clClientHandler* session = Session();
    // Without a session a default record stands in, so all keys still get an entry.
    const Stats statistics = session ? session->GetStatistics() : Stats{};
    entries[kMissionTimeKey] = {KindTime, statistics.missionSeconds};
    for (const ScoreRow& row : kScoreRows)
        entries[row.key] = {KindNumber, static_cast<float>(statistics.scores[row.score])};
    for (const CounterRow& row : kCounterRows)
        entries[row.key] = {KindNumber, static_cast<float>(statistics.counts[row.count])};
    entries[kEmptyKey] = {KindNone, 0.0f};
}

void StatisticsWindow::WriteTexts() const {
    if (!IsVisible(window))
        return;
    for (const auto& [key, entry] : entries)
        if (IWindow* child = window->GetChild(static_cast<uint32_t>(key)))
            child->SetText(FormatValue(entry.kind, entry.value));
}

std::string StatisticsWindow::FormatValue(int32_t kind, float value) {
    switch (kind) {
    case KindNumber:
        return (boost::format("%1%") % kaFloatToInt<int64_t>(value)).str();
    case KindTime: {
        // The parts are cut from the total separately. For 3725.9 the whole is 3725 and leaves 5
        // seconds; 62 whole minutes leave 2; the hours are 1, which reads "1:02:05". Hours do not
        // wrap, so 90000 seconds read "25:00:00".
        const int64_t whole = kaFloatToInt<int64_t>(value);
        const int64_t seconds = whole % kSecondsPerMinute;
        const int64_t minutes = kaFloatToInt<int64_t>(value / kSecondsPerMinute) % kMinutesPerHour;
        const int64_t hours = kaFloatToInt<int64_t>(value / kSecondsPerHour);
        return (boost::format("%1%:%2$02d:%3$02d") % hours % minutes % seconds).str();
    }
    case KindNone:
        return "N/A";
    default:
        return "";
    }
}

} // namespace WK_UI
