#pragma once
// The headless runner's output: one JSON line per mission played and per campaign summary. The game
// hands back plain results; how they are printed is the runner's business (and the tests', which
// print the same line when a mission goes wrong).
#include <string>

namespace game {
struct MissionResult;
struct CampaignMission;
struct CampaignSummary;
}  // namespace game

namespace app {

std::string MissionJson(const game::MissionResult& result);
std::string CampaignMissionJson(const game::CampaignMission& mission);
std::string CampaignSummaryJson(const game::CampaignSummary& summary);

}  // namespace app
