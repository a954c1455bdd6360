// SPDX-License-Identifier: MIT
// The fuzzed readers of outside input. Each entry takes any bytes and must neither crash
// nor trip a sanitizer; libFuzzer drives them in `./build.sh fuzz`, and the regression
// replayer of `./build.sh test` feeds them every file under corpus/ and crashes/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

int record(const std::uint8_t* data, std::size_t size);        // the save file
int adConfig(const std::uint8_t* data, std::size_t size);      // the remote advertising configuration
int outlines(const std::uint8_t* data, std::size_t size);      // the remote outline library
int notification(const std::uint8_t* data, std::size_t size);  // a launch notification's payload
int level(const std::uint8_t* data, std::size_t size);         // a level layout file
int image(const std::uint8_t* data, std::size_t size);         // a picture for the guarded loader
int script(const std::uint8_t* data, std::size_t size);        // a headless script

struct Target {
  const char* name;  // its folder under corpus/ and crashes/
  int (*run)(const std::uint8_t*, std::size_t);
};

inline constexpr Target kTargets[] = {
    {"record", record}, {"ad_config", adConfig}, {"outlines", outlines}, {"notification", notification},
    {"level", level},   {"image", image},        {"script", script},
};

}  // namespace fuzz
