// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
#include "accessible_names.h"

// The GUIDs of the annotation service and the name property are defined here, once.
#include <initguid.h>
// initguid.h must come first.
#include <objbase.h>
#include <oleacc.h>

namespace win32 {

namespace {

// Releases a COM interface where its owner ends.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (pointer_ != nullptr) {
            pointer_->Release();
        }
    }
    Interface** Receive() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

// UI Automation's LiveSetting property and its value Polite, from Microsoft's documentation of
// live regions (UIAutomationCoreApi.h; MinGW-w64's headers lack them).
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG LiveSettingPolite = 1;

}  // namespace

int SetAccessibleNames(std::span<const AccessibleName> names, std::span<const HWND> liveRegions) {
    ComPointer<IAccPropServices> services;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices,
                                reinterpret_cast<void**>(services.Receive()))) ||
        !services) {
        return 0;
    }
    int set = 0;
    for (const AccessibleName& entry : names) {
        if (SUCCEEDED(services->SetHwndPropStr(entry.control, static_cast<DWORD>(OBJID_CLIENT),
                                               CHILDID_SELF, PROPID_ACC_NAME, entry.name))) {
            ++set;
        }
    }
    for (HWND region : liveRegions) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = LiveSettingPolite;
        if (SUCCEEDED(services->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                            LiveSettingProperty, polite))) {
            ++set;
        }
    }
    return set;
}

}  // namespace win32
