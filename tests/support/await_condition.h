// Waiting for a condition that another process brings about, asking it again every 50 ms.
#pragma once

#include <chrono>
#include <thread>

// Whether `check` holds within `limit`.
template <typename Check>
bool Await(Check check, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!check()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
