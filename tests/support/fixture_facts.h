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

// The certificate MD5 that the facts record for the signature entry at `entry` in `file`.
inline std::string FixtureCertMd5(const std::string& file, const std::string& entry) {
  const nlohmann::json facts = FixtureFacts(file);
  for (const auto& signature : facts.at("signature_entries"))
    if (signature.at("path") == entry) return signature.at("cert_md5").get<std::string>();
  throw std::runtime_error("no signature entry " + entry + " in fixture " + file);
}

// The certificate MD5 of the first signature entry of `file`.
inline std::string FixtureFirstCertMd5(const std::string& file) {
  return FixtureFacts(file).at("signature_entries").at(0).at("cert_md5").get<std::string>();
}
