#include "framework/CProcessAudioMute.h"
#include "framework/ComPtr.h"
#include <audioclient.h>
#include <audiopolicy.h>
#include <gtest/gtest.h>
#include <mmdeviceapi.h>
#include <ole2.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wine gives every look-up of a process's default session a new session of its own, so a
// mute set through one look-up never shows through another there, and no stream plays in
// it. A session with a name is one session for every look-up and every stream of the
// process, as the default session is on Windows: the tests silence such a session so that
// they can watch it from outside the class.
constexpr GUID kTestSession = {
    0x52c5f770, 0x62fe, 0x4cbc, {0xa7, 0xe2, 0x4d, 0xcc, 0x46, 0x13, 0x19, 0x5a}};

// Wine looks for ALSA devices beyond "default" and the sound cards only in this list of
// names (alsa-null-devices.conf defines the second device), and reads it once, when the
// process first enumerates endpoints.
constexpr wchar_t kAlsaDriverKey[] = L"Software\\Wine\\Drivers\\winealsa.drv";
constexpr wchar_t kAlsaOutputDevices[] = L"ALSAOutputDevices";
constexpr wchar_t kSecondAlsaDevice[] = L"quillmoor_second\0";

ComPtr<IMMDeviceEnumerator> Enumerator() {
    ComPtr<IMMDeviceEnumerator> enumerator;
    ::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                       __uuidof(IMMDeviceEnumerator), enumerator.PutVoid());
    return enumerator;
}

// Empty when the audio API or its enumeration fails.
std::vector<ComPtr<IMMDevice>> ActiveRenderEndpoints() {
    std::vector<ComPtr<IMMDevice>> endpoints;
    ComPtr<IMMDeviceEnumerator> enumerator = Enumerator();
    ComPtr<IMMDeviceCollection> collection;
    UINT count = 0;
    if (!enumerator ||
        FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, collection.Put())) ||
        FAILED(collection->GetCount(&count)))
        return endpoints;
    for (UINT i = 0; i < count; ++i) {
        ComPtr<IMMDevice> endpoint;
        if (SUCCEEDED(collection->Item(i, endpoint.Put())))
            endpoints.push_back(std::move(endpoint));
    }
    return endpoints;
}

// What the launcher's start-up does before any window: its thread is OLE-initialised. The
// second null device is named to Wine only for this process's first enumeration, so the
// prefix the other tests share keeps no list of devices that their ALSA configurations lack.
class AudioEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_CURRENT_USER, kAlsaDriverKey, kAlsaOutputDevices,
                                    REG_MULTI_SZ, kSecondAlsaDevice, sizeof(kSecondAlsaDevice)));
        ActiveRenderEndpoints();
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kAlsaDriverKey, kAlsaOutputDevices);
    }
    void TearDown() override { ::OleUninitialize(); }
};

testing::Environment* const g_audioEnvironment =
    testing::AddGlobalTestEnvironment(new AudioEnvironment);

// A look-up of the test session apart from the class's own.
ComPtr<ISimpleAudioVolume> TestSessionVolume(IMMDevice* endpoint) {
    ComPtr<IAudioSessionManager> sessions;
    ComPtr<ISimpleAudioVolume> volume;
    EXPECT_EQ(S_OK, endpoint->Activate(__uuidof(IAudioSessionManager), CLSCTX_INPROC_SERVER,
                                       nullptr, sessions.PutVoid()));
    if (sessions) {
        EXPECT_EQ(S_OK, sessions->GetSimpleAudioVolume(&kTestSession, FALSE, volume.Put()));
    }
    return volume;
}

bool ReadsMuted(ISimpleAudioVolume* volume) {
    BOOL muted = FALSE;
    EXPECT_EQ(S_OK, volume->GetMute(&muted));
    return muted != FALSE;
}

struct CoTaskMemFreer {
    void operator()(void* p) const { ::CoTaskMemFree(p); }
};

// A shared-mode stream in the test session, started on a buffer of silence: what a page's
// sound is to the session while it plays.
class PlayingStream {
public:
    explicit PlayingStream(IMMDevice* endpoint) {
        EXPECT_EQ(S_OK, endpoint->Activate(__uuidof(IAudioClient), CLSCTX_INPROC_SERVER, nullptr,
                                           m_client.PutVoid()));
        if (!m_client)
            return;
        WAVEFORMATEX* mixFormat = nullptr;
        EXPECT_EQ(S_OK, m_client->GetMixFormat(&mixFormat));
        const std::unique_ptr<WAVEFORMATEX, CoTaskMemFreer> format(mixFormat);
        const REFERENCE_TIME halfSecond = 5000000;
        ComPtr<IAudioRenderClient> render;
        UINT32 frames = 0;
        BYTE* buffer = nullptr;
        if (!format ||
            FAILED(m_client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, halfSecond, 0, format.get(),
                                        &kTestSession)) ||
            FAILED(m_client->GetService(__uuidof(IAudioRenderClient), render.PutVoid())) ||
            FAILED(m_client->GetBufferSize(&frames)) ||
            FAILED(render->GetBuffer(frames, &buffer)) ||
            FAILED(render->ReleaseBuffer(frames, AUDCLNT_BUFFERFLAGS_SILENT)) ||
            FAILED(m_client->GetService(__uuidof(ISimpleAudioVolume), m_volume.PutVoid())))
            ADD_FAILURE() << "the stream did not open in the test session";
        else
            EXPECT_EQ(S_OK, m_client->Start());
    }
    ~PlayingStream() {
        if (m_client)
            m_client->Stop();
    }
    PlayingStream(const PlayingStream&) = delete;
    PlayingStream& operator=(const PlayingStream&) = delete;

    // The session's mute as the stream's own volume control reads it.
    bool IsMuted() const { return m_volume && ReadsMuted(m_volume.Get()); }

private:
    ComPtr<IAudioClient> m_client;
    ComPtr<ISimpleAudioVolume> m_volume;
};

// With ALSA's two null devices (alsa-null-devices.conf): two active render endpoints, and
// the test session unmuted on both as each case starts.
class ProcessAudioMute : public testing::Test {
protected:
    void SetUp() override {
        m_endpoints = ActiveRenderEndpoints();
        ASSERT_EQ(2u, m_endpoints.size())
            << "Wine should offer ALSA's two null devices as render endpoints; this test "
               "runs with ALSA_CONFIG_PATH naming tests/audio/alsa-null-devices.conf";
        SetMuteStates({false, false});
    }

    // As the player's volume mixer sets and reads them, one per endpoint.
    void SetMuteStates(const std::vector<bool>& states) {
        for (size_t i = 0; i < m_endpoints.size(); ++i) {
            if (ComPtr<ISimpleAudioVolume> volume = TestSessionVolume(m_endpoints[i].Get())) {
                EXPECT_EQ(S_OK, volume->SetMute(states[i] ? TRUE : FALSE, nullptr));
            }
        }
    }
    std::vector<bool> MuteStates() const {
        std::vector<bool> states;
        for (const ComPtr<IMMDevice>& endpoint : m_endpoints) {
            ComPtr<ISimpleAudioVolume> volume = TestSessionVolume(endpoint.Get());
            states.push_back(volume && ReadsMuted(volume.Get()));
        }
        return states;
    }

    std::vector<ComPtr<IMMDevice>> m_endpoints;
};

struct MuteCase {
    const char* name;
    std::vector<bool> mutedBefore; // by the player, per endpoint
    int muteCalls;
};

void PrintTo(const MuteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcessAudioMuteCases : public ProcessAudioMute,
                              public testing::WithParamInterface<MuteCase> {};

TEST_P(ProcessAudioMuteCases, SilencesEveryEndpointThenGivesBackTheStateBefore) {
    const MuteCase& c = GetParam();
    SetMuteStates(c.mutedBefore);
    CProcessAudioMute mute(kTestSession);
    for (int i = 0; i < c.muteCalls; ++i)
        mute.Mute();
    EXPECT_EQ(std::vector<bool>({true, true}), MuteStates());
    mute.Restore();
    EXPECT_EQ(c.mutedBefore, MuteStates());
}

INSTANTIATE_TEST_SUITE_P(Table, ProcessAudioMuteCases,
                         testing::Values(MuteCase{"NothingMutedBefore", {false, false}, 1},
                                         MuteCase{"SecondEndpointMutedBefore", {false, true}, 1},
                                         MuteCase{"FirstEndpointMutedBefore", {true, false}, 1},
                                         MuteCase{"AllMutedBefore", {true, true}, 1},
                                         MuteCase{"MutedTwiceRestoredOnce", {false, true}, 2}),
                         [](const testing::TestParamInfo<MuteCase>& info) {
                             return std::string(info.param.name);
                         });

// A second restore leaves alone what the player muted after the first; an object that ends
// while muting restores.
TEST_F(ProcessAudioMute, RestoresOnceAndWhenItEnds) {
    {
        CProcessAudioMute mute(kTestSession);
        mute.Mute();
        mute.Restore();
        SetMuteStates({true, false});
        mute.Restore();
        EXPECT_EQ(std::vector<bool>({true, false}), MuteStates());
    }
    EXPECT_EQ(std::vector<bool>({true, false}), MuteStates());
    SetMuteStates({false, false});
    {
        CProcessAudioMute mute(kTestSession);
        mute.Mute();
        EXPECT_EQ(std::vector<bool>({true, true}), MuteStates());
    }
    EXPECT_EQ(std::vector<bool>({false, false}), MuteStates());
}

// Streams already playing fall silent and sound again: the mute is the session's, which
// every stream in it follows.
TEST_F(ProcessAudioMute, StreamsPlayingOnEveryEndpointFallSilentAndSoundAgain) {
    const PlayingStream first(m_endpoints[0].Get());
    const PlayingStream second(m_endpoints[1].Get());
    CProcessAudioMute mute(kTestSession);
    mute.Mute();
    EXPECT_TRUE(first.IsMuted());
    EXPECT_TRUE(second.IsMuted());
    mute.Restore();
    EXPECT_FALSE(first.IsMuted());
    EXPECT_FALSE(second.IsMuted());
}

// The launcher's own use, on its default session: muting, restoring and ending, where there
// is nothing to silence.
void MuteRestoreMuteAndEnd() {
    CProcessAudioMute mute;
    mute.Mute();
    mute.Restore();
    mute.Mute();
}

TEST(ProcessAudioMuteWithoutDevice, MuteAndRestoreDoNothing) {
    ASSERT_TRUE(Enumerator()) << "the audio API should be there, only without devices";
    ASSERT_TRUE(ActiveRenderEndpoints().empty())
        << "Wine should find no render endpoint; this test runs with ALSA_CONFIG_PATH "
           "naming tests/audio/alsa-no-device.conf (a PulseAudio server would add its own)";
    MuteRestoreMuteAndEnd();
}

TEST(ProcessAudioMuteWithoutAudioApi, MuteAndRestoreDoNothing) {
    ASSERT_FALSE(Enumerator())
        << "the audio API should be missing; this test runs with Wine's mmdevapi disabled";
    MuteRestoreMuteAndEnd();
}

} // namespace
