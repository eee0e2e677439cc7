#pragma once
// A stream buffer that writes to a file descriptor and keeps the first write error, so that
// pelko-cli can say why its output was lost (a full disk, a closed terminal). A closed
// pipe still ends the program by SIGPIPE before a write can fail.

#include <array>
#include <streambuf>

namespace pelko {

class FdOutput : public std::streambuf {
public:
    explicit FdOutput(int fd) : m_fd(fd) {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    ~FdOutput() override { sync(); }
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;

    // The errno of the first write that failed, or 0.
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool flush_buffer();

    int m_fd;
    int m_error = 0;
    std::array<char, 1 << 16> m_buffer{};
};

// The first write error of the stream's buffer when it is an FdOutput, else 0.
int output_error(const std::ostream& out);

}  // namespace pelko
