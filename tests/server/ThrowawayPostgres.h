#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "support/TempFolder.h"

namespace gatehold::server {

// A PostgreSQL cluster started for the test in a temporary folder, stopped and removed with it.
class ThrowawayPostgres {
 public:
  ThrowawayPostgres() {
    // A port of the test's own on the socket, so clusters of tests run side by side never meet.
    int port = 20000 + static_cast<int>(std::hash<std::string>{}(folder_.path().string()) % 20000);
    std::string url = Run("start", std::to_string(port));
    while (!url.empty() && (url.back() == '\n' || url.back() == '\r')) url.pop_back();
    url_ = url;
  }
  ~ThrowawayPostgres() {
    if (!url_.empty()) Run("stop");
  }
  ThrowawayPostgres(const ThrowawayPostgres&) = delete;
  ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

  // Empty when the cluster did not start.
  const std::string& url() const { return url_; }
  void Restart() { Run("restart"); }

 private:
  // The script's output, or empty when it failed.
  std::string Run(const std::string& verb, const std::string& extra = "") {
    std::string command = "bash '" + std::string(GATEHOLD_TESTS_DIR) +
                          "/server/throwaway_postgres.sh' " + verb + " '" +
                          folder_.path().string() + "' " + extra;
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      if (pclose(pipe) != 0) out.clear();
    }
    return out;
  }

  testing::TempFolder folder_;
  std::string url_;
};

}  // namespace gatehold::server
