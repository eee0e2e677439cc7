#pragma once
// The process's resident memory as the kernel counts it, in MB.

#include <fstream>
#include <string>

namespace pelko::bench {

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"), as MB; 0 when it is not there.
inline double status_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    }
    return 0;
}

// The peak: the most the process has held resident since it started.
inline double peak_resident_mb() { return status_mb("VmHWM"); }

}  // namespace pelko::bench
