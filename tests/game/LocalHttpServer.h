#pragma once
#include "framework/Handles.h"
#include <map>
#include <string>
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

    bool IsRunning() const { return static_cast<bool>(m_thread); }
    // "http://127.0.0.1:<port>" followed by `target`.
    std::wstring Url(const std::string& target) const;
    void SetPage(const std::string& path, const std::string& html);
    // How often `target` (path and query) was asked for so far.
    int Count(const std::string& target) const;

private:
    using Socket = UINT_PTR; // a winsock SOCKET
    static DWORD WINAPI Serve(void* self);
    void Answer(Socket client);

    Socket m_listener;
    int m_nPort = 0;
    UniqueKernelHandle m_thread;
    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<std::string, std::string> m_pages;
    std::vector<std::string> m_requests;
};
