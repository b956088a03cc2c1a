// The APK fixtures of tests/fixtures and the facts that the fixture script recorded for each
// (fixtures.json: package name, versions, label, icon, signature entries with their MD5s).
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

inline std::string Fixture(const std::string& file) { return std::string(FIXTURES_DIR) + "/" + file; }

// The facts of one fixture package, by its file name.
inline nlohmann::json FixtureFacts(const std::string& file) {
  std::ifstream in(Fixture("fixtures.json"));
  const nlohmann::json all = nlohmann::json::parse(in);
  for (const auto& fixture : all.at("fixtures"))
    if (fixture.at("file") == file) return fixture;
  throw std::runtime_error("no facts for fixture " + file);
}
