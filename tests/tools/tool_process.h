// ftbtool run through the shell as a user runs it, with what it writes caught in files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace toolrun {

struct Result {
    int code = -1;
    std::string out, err;
};

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `command`, its standard output and error going to "stdout" and "stderr" in `dir`.
inline Result RunShell(const std::string& command, const std::string& dir)
{
    const std::string out = dir + "/stdout";
    const std::string err = dir + "/stderr";
    const int status = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
}

}  // namespace toolrun
