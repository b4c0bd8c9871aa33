// ftbtool's picture commands over a data file:
//   year FILE --identity TEXT --png OUT.png [--width N]   "Your year at a glance" as a PNG
//   summary FILE --identity TEXT --pdf OUT.pdf            the picture, the account of the claim and
//                                                         every answer, to print or keep
// They read their command line as the engine commands do. A build without Qt refuses them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The exit code when `args` (from the command word on) is one of these commands; nothing otherwise.
std::optional<int> RunPictureCommand(const std::vector<std::string>& args, std::ostream& err);
