#pragma once
// The balance report: one self-contained HTML page (inline SVG, no scripts, nothing fetched)
// with a plot per question a designer asks of the levels: how often each kind of player wins
// each level, how big the squad is at the arena, how the coins grow over a campaign, how much
// of the squad survives a won fight, and how long each runner phase takes, then the table.

#include <string>
#include <vector>

#include "app/AutoplayFigures.h"

namespace App {

std::string BalanceReportPage(const std::vector<PlayedLevel>& played, bool campaign);

}  // namespace App
