// An engine core whose every operation is a mock, for tests that need a core but only a few of its
// services: derive, and override the ones the test really provides.
#pragma once

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"

#include <gmock/gmock.h>

#include <string>

namespace Tests {

// Without an action set by the test, gMock answers a call with a default value: null for a
// pointer, false for a bool, 0 for an integer. Code under test therefore gets a null service
// unless the test provides one. `override` on each mock turns a changed signature in wkICore into
// a compile error here.
class MockCore : public wkICore {
public:
    MOCK_METHOD(wkITimer*, GetTimer, (), (override));
    MOCK_METHOD(wkIGraphicsDevice*, GetGraphicsDevice, (), (override));
    MOCK_METHOD(wkOwned<wkIReadFileStream>, CreateReadFileStream, (), (override));
    MOCK_METHOD(wkOwned<wkIWriteFileStream>, CreateWriteFileStream, (), (override));
    MOCK_METHOD(wkOwned<wkIFile>, GetFile, (), (override));
    MOCK_METHOD(wkIFileSystem*, GetFileSystem, (), (override));
    MOCK_METHOD(wkOwned<wkIMap>, LoadMap, (const std::string&), (override));
    MOCK_METHOD(wkIIconManager*, GetIconManager, (), (override));
    MOCK_METHOD(wkIReactionRegistry*, GetReactionRegistry, (), (override));
    MOCK_METHOD(wkIWindowLoader*, GetWindowLoader, (), (override));
    MOCK_METHOD(wkIWindowUnloader*, GetWindowUnloader, (), (override));
    MOCK_METHOD(wkIWindowManager*, GetWindowManager, (), (override));
    // Answers false by default, so a test whose code goes on only after a successful start must
    // set an action.
    MOCK_METHOD(bool, InitMouse, (), (override));
    MOCK_METHOD(wkIMouse*, GetMouse, (), (override));
    MOCK_METHOD(bool, InitKeyboard, (), (override));
    MOCK_METHOD(wkIKeyboard*, GetKeyboard, (), (override));
    MOCK_METHOD(wkIVideoPlayer*, GetVideoPlayer, (), (override));
    MOCK_METHOD(int32_t, InitSound, (), (override));
    // By default this returns 0 and leaves the reference as the caller passed it; a test that
    // provides sound needs an action that fills the reference as well.
    MOCK_METHOD(int32_t, GetSoundSystem, (wkOwned<wkISoundSystem>&), (override));
    // The default is a null device with the string argument left untouched.
    MOCK_METHOD(wkIGraphicsDevice*, CreateGraphicsDevice, (const wkDeviceSettings&, std::string&),
                (override));
    MOCK_METHOD(wkIWorld*, LoadClientMap, (const std::string&), (override));
    MOCK_METHOD(wkIWorld*, GetWorld, (), (override));
    MOCK_METHOD(wkIPicker*, GetPicker, (), (override));
    MOCK_METHOD(wkIOverlay*, GetOverlay, (), (override));
    MOCK_METHOD(wkIBufferManager*, GetBufferManager, (), (override));
    MOCK_METHOD(wkIPostEffects*, GetPostEffects, (), (override));
    MOCK_METHOD(wkIInputCapture*, GetInputCapture, (), (override));
    MOCK_METHOD(wkIDrawContext*, GetContext, (), (override));
    MOCK_METHOD(bool, IsActive, (), (const, override));
    MOCK_METHOD(void, SetActive, (bool), (override));
    MOCK_METHOD(void, Reset, (), (override));
};

} // namespace Tests
