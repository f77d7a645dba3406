/*
 * Gathers the figures of a finished run into one JSON object, writes it to a file and then prints
 * a short summary from the same object. The journal and the menu bot are looked up in the runtime,
 * and their sections are left out when they have nothing to give.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/JournalJson.h"
#include "app/MenuBot.h"
#include "game/core/RunJournal.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/StateHash.h"

namespace gatehold::app {

namespace {

// Expects the timeline and the four number fields to be present, as the const lookups do not
// create them; "run" and "results" are optional. Events are counted by name and printed in the
// map's sorted order.
void PrintSummary(const nlohmann::json& report) {
  std::map<std::string, int> counts;
  for (const auto& entry : report["timeline"]) counts[entry.value("event", "")]++;
  std::printf("Run of %.1f game seconds in %.2f s (%d frames), seed %llu\n",
              report["game_seconds"].get<double>(), report["wall_seconds"].get<double>(),
              report["frames"].get<int>(),
              static_cast<unsigned long long>(report["seed"].get<uint64_t>()));
  for (const auto& [event, count] : counts) std::printf("  %-12s %d\n", event.c_str(), count);
  if (report.contains("run")) std::printf("  run: %s\n", report["run"].dump().c_str());
  if (report.contains("results")) std::printf("  results: %s\n", report["results"].dump().c_str());
}

}  // namespace

bool WriteRunReport(engine::Runtime& runtime, uint64_t seed, double wall_seconds,
                    const std::string& path) {
  // Times are rounded by scaling: 12.3456 game seconds become 1234.56, then 1235, then 12.35.
  nlohmann::json report = {{"seed", seed},
                           {"game_seconds", std::round(runtime.clock().time() * 100.0) / 100.0},
                           {"frames", runtime.frame_count()},
                           {"wall_seconds", std::round(wall_seconds * 1000.0) / 1000.0},
                           {"final_hash", engine::HashText(engine::HashOf(runtime))}};
  if (const RunJournal* journal = runtime.FindSystem<RunJournal>()) {
    report["timeline"] = TimelineJson(*journal);
    if (!journal->run_values().empty()) report["run"] = ToJson(journal->run_values());
    if (!journal->results_values().empty()) report["results"] = ToJson(journal->results_values());
  } else {
    // An empty array keeps the key present for PrintSummary.
    report["timeline"] = nlohmann::json::array();
  }
  // Only a bot that went through the menus has rows; a replay has no bot, and a battle entered
  // straight from the command line none to give.
  if (const MenuBot* bot = runtime.FindSystem<MenuBot>(); bot && !bot->runs().empty())
    report["runs"] = bot->runs();
  std::ofstream out(path);
  out << report.dump(1) << '\n';
  // Closing flushes the buffer, so the test below also catches a write that fails only then, as
  // well as a failed open.
  out.close();
  if (!out) {
    engine::log::Error("Could not write the run report to {}", path);
    return false;
  }
  PrintSummary(report);
  return true;
}

}  // namespace gatehold::app
