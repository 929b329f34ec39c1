// What the built program carries for the shell and the system: the icon in
// every size the shell asks for, and the one version (CMake's project()) in
// its version block and its manifest.
#include "tulma_version.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

#ifndef TULMA_PROGRAM
#error "TULMA_PROGRAM names the program under test"
#endif

namespace {

// The icon group resource: a header and one entry per picture.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved, type, count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

class ProgramResources : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string path = TULMA_PROGRAM;
        std::replace(path.begin(), path.end(), '/', '\\');
        module_ = LoadLibraryExA(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }
    const void* Resource(LPCWSTR type, LPCWSTR name, DWORD& size) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (!found) return nullptr;
        size = SizeofResource(module_, found);
        return LockResource(LoadResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, IconInEverySizeTheShellAsksFor) {
    DWORD size = 0;
    // The first icon group is the one the shell shows for the file.
    const auto* group =
        static_cast<const IconGroup*>(Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1), size));
    ASSERT_NE(group, nullptr);
    ASSERT_GE(size, 6u + group->count * sizeof(IconGroupEntry));
    std::set<int> sizes;
    for (WORD i = 0; i < group->count; ++i) {
        const IconGroupEntry& e = group->entries[i];
        const int side = e.width == 0 ? 256 : e.width; // 0 stands for 256
        EXPECT_EQ(e.width, e.height);
        EXPECT_EQ(e.bitCount, 32) << side << " px";
        DWORD pictureSize = 0;
        EXPECT_NE(Resource(RT_ICON, MAKEINTRESOURCEW(e.id), pictureSize), nullptr) << side << " px";
        EXPECT_EQ(pictureSize, e.bytes) << side << " px";
        sizes.insert(side);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 256}));

    // Windows loads it at the sizes of the taskbar and the window caption.
    for (int side : {16, 32, 48, 256}) {
        HICON icon = static_cast<HICON>(
            LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
        EXPECT_NE(icon, nullptr) << side << " px";
        if (icon) DestroyIcon(icon);
    }
}

TEST_F(ProgramResources, VersionBlockAndManifestCarryTheProjectVersion) {
    DWORD size = 0;
    const void* block = Resource(RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), size);
    ASSERT_NE(block, nullptr);
    // VerQueryValue wants a writable copy.
    std::string copy(static_cast<const char*>(block), size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(MAKELONG(TULMA_VERSION_MINOR, TULMA_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS,
              static_cast<DWORD>(MAKELONG(TULMA_VERSION_TWEAK, TULMA_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    wchar_t* text = nullptr;
    UINT textSize = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\StringFileInfo\\041204B0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &textSize));
    EXPECT_STREQ(text, L"" TULMA_VERSION_TEXT);

    const void* manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1), size);
    ASSERT_NE(manifest, nullptr);
    const std::string xml(static_cast<const char*>(manifest), size);
    const std::string version =
        std::to_string(TULMA_VERSION_MAJOR) + "." + std::to_string(TULMA_VERSION_MINOR) + "." +
        std::to_string(TULMA_VERSION_PATCH) + "." + std::to_string(TULMA_VERSION_TWEAK);
    EXPECT_NE(xml.find("name=\"Tulma.TulmaCalendar\" version=\"" + version + "\""),
              std::string::npos)
        << xml;
}

} // namespace
