#pragma once
// winsock2.h must come before windows.h.
#include <winsock2.h>
#include "framework/Handles.h"
#include <string>
#include <vector>

struct SocketTraits {
    using Type = SOCKET;
    static Type Empty() { return INVALID_SOCKET; }
    static bool IsValid(Type s) { return s != INVALID_SOCKET; }
    static void Close(Type s) { ::closesocket(s); }
};
using UniqueSocket = UniqueHandle<SocketTraits>;

// A one-connection-at-a-time HTTP server on 127.0.0.1 at a free port, answering every
// request with a small page and recording each request's path.
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Running() const { return m_thread.Get() != nullptr; }
    unsigned short Port() const { return m_port; }
    std::wstring Url(const wchar_t* path) const;
    std::vector<std::string> Paths() const;

private:
    static DWORD WINAPI ThreadMain(void* self);
    void Serve();

    bool m_bWinsock = false;
    UniqueSocket m_listener;
    unsigned short m_port = 0;
    UniqueHandle<KernelHandleTraits> m_thread;
    mutable CRITICAL_SECTION m_lock;
    std::vector<std::string> m_paths;
};
