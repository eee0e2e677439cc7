#include "jlha_packer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace pelko::sample {
namespace {

namespace fs = std::filesystem;

// The environment with JAVA_TOOL_OPTIONS set so that jlha writes names in code page 932. jlha
// is a Java program started once per archive: the first compiler tier and the serial
// collector start it on about half the processor time, and change no byte it writes.
std::vector<std::string> jlha_environment() {
    std::vector<std::string> env = {
        "JAVA_TOOL_OPTIONS=-Dlha.encoding=MS932 -XX:TieredStopAtLevel=1 -XX:+UseSerialGC"};
    for (char** e = environ; *e; ++e) {
        if (!std::string_view(*e).starts_with("JAVA_TOOL_OPTIONS=")) env.emplace_back(*e);
    }
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& t : texts) result.push_back(t.data());
    result.push_back(nullptr);
    return result;
}

// What jlha said on its error stream, less the JVM's note about JAVA_TOOL_OPTIONS.
std::string messages(const fs::path& file) {
    std::ifstream in(file);
    std::string line, text;
    while (std::getline(in, line)) {
        if (line.starts_with("Picked up JAVA_TOOL_OPTIONS")) continue;
        text += (text.empty() ? "" : " ") + line;
    }
    return text;
}

}  // namespace

bool jlha_available() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((fs::path(folder) / "jlha").c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

std::string pack_with_jlha(const fs::path& relative_folder, const std::vector<std::string>& names,
                           const fs::path& archive) {
    // The child changes into the folder before it opens anything: every path is absolute.
    const fs::path folder = fs::absolute(relative_folder);
    std::vector<std::string> args = {"jlha", "a2o5q", fs::absolute(archive).string()};
    args.insert(args.end(), names.begin(), names.end());
    std::vector<std::string> env = jlha_environment();
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const fs::path log = folder / ".jlha-messages";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "jlha", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc == ENOENT) return "jlha not found: install the Debian package jlha-utils";
    if (rc != 0) return std::string("cannot run jlha: ") + std::strerror(rc);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string said = messages(log);
    fs::remove(log);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "jlha failed (" +
               (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                  : std::string("killed")) +
               (said.empty() ? ")" : "): " + said);
    }
    if (!fs::exists(archive)) return "jlha wrote no archive" + (said.empty() ? "" : ": " + said);
    return {};
}

}  // namespace pelko::sample
