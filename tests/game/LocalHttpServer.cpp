#include "tests/game/LocalHttpServer.h"
#include <ws2tcpip.h>
#include <algorithm>

LocalHttpServer::LocalHttpServer() {
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return;
    m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (m_listener == INVALID_SOCKET ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::listen(m_listener, 16) != 0) {
        if (m_listener != INVALID_SOCKET)
            ::closesocket(m_listener);
        m_listener = INVALID_SOCKET;
        return;
    }
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this, listener = m_listener] { Serve(listener); });
}

// Closing the listening socket ends the accept loop.
LocalHttpServer::~LocalHttpServer() {
    if (m_listener != INVALID_SOCKET) {
        ::closesocket(m_listener);
        m_listener = INVALID_SOCKET;
    }
    if (m_thread.joinable())
        m_thread.join();
    ::WSACleanup();
}

std::wstring LocalHttpServer::Url(const std::string& target) const {
    return L"http://127.0.0.1:" + std::to_wstring(m_nPort) + std::wstring(target.begin(), target.end());
}

void LocalHttpServer::SetPage(const std::string& path, const std::string& html) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pages[path] = html;
}

int LocalHttpServer::Count(const std::string& target) const {
    std::lock_guard<std::mutex> hold(m_lock);
    return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), target));
}

std::vector<std::string> LocalHttpServer::Requests() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

void LocalHttpServer::Serve(SOCKET listener) {
    for (;;) {
        SOCKET client = ::accept(listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        Answer(client);
        ::closesocket(client);
    }
}

// One request per connection; the answer closes it.
void LocalHttpServer::Answer(SOCKET client) {
    std::string request;
    char buffer[2048];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<size_t>(got));
    }
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    if (end == std::string::npos)
        return;
    const std::string target = request.substr(start + 1, end - start - 1);
    std::string body = "<html><body></body></html>";
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(target);
        const auto page = m_pages.find(target.substr(0, target.find('?')));
        if (page != m_pages.end())
            body = page->second;
    }
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                               "Cache-Control: no-store\r\nConnection: close\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body;
    ::send(client, answer.data(), static_cast<int>(answer.size()), 0);
}
