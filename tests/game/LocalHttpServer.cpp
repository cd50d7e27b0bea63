/*
 * Runs a small HTTP server on a loopback port for the tests. The constructor binds and listens,
 * then starts a thread that accepts connections one at a time. Each request's target is recorded,
 * and the thread answers with the page set for that target's path, or with an empty page. An SRW
 * lock guards the pages and the request list, which the serving thread and the test thread share.
 * The destructor closes the listener to end the thread and waits for it.
 */
#include <winsock2.h>
#include "tests/game/LocalHttpServer.h"
#include <algorithm>

namespace {

// Holds the server's lock, shared or exclusive, for one scope.
class LockHold {
public:
    // The same flag chooses both the acquire and the release, so a shared hold is never released
    // as exclusive.
    LockHold(SRWLOCK& lock, bool exclusive) : m_lock(lock), m_bExclusive(exclusive) {
        exclusive ? ::AcquireSRWLockExclusive(&m_lock) : ::AcquireSRWLockShared(&m_lock);
    }
    ~LockHold() {
        m_bExclusive ? ::ReleaseSRWLockExclusive(&m_lock) : ::ReleaseSRWLockShared(&m_lock);
    }
    LockHold(const LockHold&) = delete;
    LockHold& operator=(const LockHold&) = delete;

private:
    SRWLOCK& m_lock;
    bool m_bExclusive;
};

} // namespace

LocalHttpServer::LocalHttpServer() : m_listener(INVALID_SOCKET) {
    WSADATA data;
    // If startup or any step below fails, the constructor returns early and no serving thread is
    // started.
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // sin_port stays 0, so bind picks any free port and getsockname reads back which one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (m_listener == INVALID_SOCKET ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(m_listener, 16) != 0)
        return;
    m_nPort = ntohs(address.sin_port);
    // The thread is given this, so the server must outlive it, which the destructor ensures by
    // waiting.
    m_thread.Reset(::CreateThread(nullptr, 0, &LocalHttpServer::Serve, this, 0, nullptr));
}

// Closing the listening socket ends the accept loop.
LocalHttpServer::~LocalHttpServer() {
    if (m_listener != INVALID_SOCKET)
        ::closesocket(m_listener);
    if (m_thread)
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
    ::WSACleanup();
}

std::wstring LocalHttpServer::Url(const std::string& target) const {
    return L"http://127.0.0.1:" + std::to_wstring(m_nPort) +
           std::wstring(target.begin(), target.end());
}

void LocalHttpServer::SetPage(const std::string& path, const std::string& html) {
    LockHold hold(m_lock, true);
    m_pages[path] = html;
}

int LocalHttpServer::Count(const std::string& target) const {
    LockHold hold(m_lock, false);
    // Whole targets are counted, query included, so /game.html?client=1 and
    // /game.html?round=2&client=1 are counted apart.
    return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), target));
}

DWORD WINAPI LocalHttpServer::Serve(void* self) {
    auto* server = static_cast<LocalHttpServer*>(self);
    for (;;) {
        const SOCKET client = ::accept(server->m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return 0;
        server->Answer(client);
        ::closesocket(client);
    }
}

// One request per connection; the answer closes it.
void LocalHttpServer::Answer(Socket client) {
    std::string request;
    char buffer[2048];
    // Reads until the blank line that ends the headers, and any body after it is ignored; a closed
    // or failed connection drops the request unrecorded.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = request.find(' ');
    // Without a first space end is npos as well, so a request line lacking two spaces is dropped
    // unrecorded.
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    if (end == std::string::npos)
        return;
    // For "GET /a?b=1 HTTP/1.1", start is 3 and end is 10, so the target is the 6 characters
    // "/a?b=1".
    const std::string target = request.substr(start + 1, end - start - 1);
    std::string body = "<html><body></body></html>";
    {
        LockHold hold(m_lock, true);
        m_requests.push_back(target);
        // Pages are keyed by path alone: everything from the first '?' is cut, so
        // /game.html?client=1 is served the page set for /game.html.
        const auto page = m_pages.find(target.substr(0, target.find('?')));
        if (page != m_pages.end())
            body = page->second;
    }
    // no-store and Connection: close stop the browser from serving a cached copy or reusing the
    // connection.
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                               "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(client, answer.data(), static_cast<int>(answer.size()), 0);
}
