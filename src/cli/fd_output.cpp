/*
 * Buffers output in 64 KiB and writes it to a descriptor when the buffer fills (overflow) or the
 * stream flushes (sync). The first failing write latches its errno, after which nothing more is
 * written.
 */
#include "cli/fd_output.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace pelko {

bool FdOutput::flush_buffer() {
    const char* next = pbase();
    while (m_error == 0 && next < pptr()) {
        const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(pptr() - next));
        // EINTR retries the same write; a write of 0 bytes is recorded as EIO so that the loop
        // cannot spin.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0)
            m_error = written < 0 ? errno : EIO;
        else
            next += written;
    }
    // The buffer is reset even after an error, so later output is dropped rather than piling up.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

FdOutput::int_type FdOutput::overflow(int_type c) {
    if (!flush_buffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdOutput::sync() { return flush_buffer() ? 0 : -1; }

int output_error(const std::ostream& out) {
    const auto* buffer = dynamic_cast<const FdOutput*>(out.rdbuf());
    return buffer ? buffer->error() : 0;
}

}  // namespace pelko
