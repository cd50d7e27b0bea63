/*
 * Runs a small HTTP server on the loopback address for tests, on a port the system picks. The
 * constructor starts Winsock, binds and listens, then starts one thread that accepts and answers
 * one connection at a time. Each answered request's path is appended under a critical section, and
 * Paths copies that list under the same lock, so a test thread can read it while the server thread
 * writes. The destructor closes the listener first, which ends the accept loop, and only then
 * waits for the thread and releases Winsock and the lock.
 */
#include "tests/support/LoopbackHttpServer.h"
#include <utility>

namespace {

// The request line's path: "GET /a/b?c HTTP/1.1" gives "/a/b?c".
std::string RequestPath(const std::string& head) {
    // With no space at all, start is npos and end is set to npos, so a head with no request line
    // gives an empty path.
    const size_t start = head.find(' ');
    const size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    if (end == std::string::npos)
        return {};
    // For "GET /a HTTP/1.1", start is 3 and end is 6, giving the three characters "/a" plus
    // nothing more.
    return head.substr(start + 1, end - start - 1);
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    ::InitializeCriticalSection(&m_lock);
    WSADATA wsa;
    // When Winsock fails to start, the constructor leaves no thread, so Running is false and Port
    // is 0.
    m_bWinsock = ::WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    if (!m_bWinsock)
        return;
    UniqueSocket listener(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it chose.
    addr.sin_port = 0;
    int len = sizeof(addr);
    if (!listener || ::bind(listener.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) ||
        ::listen(listener.Get(), 8) ||
        ::getsockname(listener.Get(), reinterpret_cast<sockaddr*>(&addr), &len))
        return;
    m_port = ntohs(addr.sin_port);
    // The listener is kept only once bind, listen and getsockname have all succeeded; on any
    // failure the local handle closes it on return.
    m_listener = std::move(listener);
    m_thread.Reset(::CreateThread(nullptr, 0, &LoopbackHttpServer::ThreadMain, this, 0, nullptr));
}

// Closing the listener ends the accept loop; the thread is bounded by that.
LoopbackHttpServer::~LoopbackHttpServer() {
    // Closing the socket makes the blocked accept in Serve fail, which is how the server thread is
    // told to stop.
    m_listener.Reset();
    if (m_thread)
        ::WaitForSingleObject(m_thread.Get(), 10000);
    m_thread.Reset();
    if (m_bWinsock)
        ::WSACleanup();
    ::DeleteCriticalSection(&m_lock);
}

std::wstring LoopbackHttpServer::Url(const wchar_t* path) const {
    // The path is appended as given, so callers pass it with its leading slash, as in Url(L"/x").
    return L"http://127.0.0.1:" + std::to_wstring(m_port) + path;
}

std::vector<std::string> LoopbackHttpServer::Paths() const {
    ::EnterCriticalSection(&m_lock);
    std::vector<std::string> copy = m_paths;
    ::LeaveCriticalSection(&m_lock);
    return copy;
}

DWORD WINAPI LoopbackHttpServer::ThreadMain(void* self) {
    static_cast<LoopbackHttpServer*>(self)->Serve();
    return 0;
}

void LoopbackHttpServer::Serve() {
    const SOCKET listener = m_listener.Get();
    for (;;) {
        // accept fails once the destructor has closed the listener, and that ends the thread.
        UniqueSocket client(::accept(listener, nullptr, nullptr));
        if (!client)
            return;
        // The 5000 ms receive timeout keeps a silent client from holding the single-threaded loop,
        // and with it later connections and shutdown, forever.
        DWORD timeout = 5000;
        ::setsockopt(client.Get(), SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<char*>(&timeout),
                     sizeof(timeout));
        std::string head;
        char buffer[4096];
        // Reading stops at the blank line that ends the headers, at 64 KiB, or when recv fails,
        // times out or the peer closes; a request body is never read.
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const int got = ::recv(client.Get(), buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            head.append(buffer, static_cast<size_t>(got));
        }
        // A connection that sent nothing records no path and gets no reply.
        if (head.empty())
            continue;
        ::EnterCriticalSection(&m_lock);
        m_paths.push_back(RequestPath(head));
        ::LeaveCriticalSection(&m_lock);
        // The body "<html>...</html>\r\n" is exactly 37 bytes, matching Content-Length; sizeof
        // minus one leaves out the string's terminating null.
        static const char reply[] = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                                    "Content-Length: 37\r\nConnection: close\r\n\r\n"
                                    "<html><body>Quillmoor</body></html>\r\n";
        ::send(client.Get(), reply, sizeof(reply) - 1, 0);
    }
}
