#pragma once
#include <windows.h>
#include <winsock2.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 and a port the system picks. It answers every GET
// with the page registered for its path (a blank page otherwise) and records the
// request targets in arrival order.
class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool IsRunning() const { return m_listener != INVALID_SOCKET; }
    // "http://127.0.0.1:<port>" followed by `target`.
    std::wstring Url(const std::string& target) const;
    void SetPage(const std::string& path, const std::string& html);
    // How often `target` (path and query) was asked for so far.
    int Count(const std::string& target) const;
    std::vector<std::string> Requests() const;

private:
    void Serve(SOCKET listener);
    void Answer(SOCKET client);

    SOCKET m_listener = INVALID_SOCKET;
    int m_nPort = 0;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::map<std::string, std::string> m_pages;
    std::vector<std::string> m_requests;
};
