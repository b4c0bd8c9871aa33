// A practice's client list: one client a line, the data file's path and the identity text,
// comma-separated, with quoted fields ("" for a quote inside one), an optional header line, and
// blank lines and # comments skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ClientEntry {
    int line = 0;          // in the list, from 1
    std::string file;      // as the list writes it (UTF-8); empty when the line could not be split
    std::string path;      // where it is opened: relative paths start at the list's folder
    std::string identity;  // Windows-1252, as the data file keys it
    std::string problem;   // why the line is not a client; empty when it is one
};

// The entries of a list read from `text`; relative paths resolve against `listFolder` (empty for
// the current folder).
std::vector<ClientEntry> ParseClientList(std::string_view text, const std::string& listFolder);
