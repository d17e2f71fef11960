// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Where one contract test keeps its settings: a file in a folder of its own, or a registry key
// of its own. Values are planted the way another program would leave them, not through the
// code under test.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    virtual std::unique_ptr<RegistryKey> MakeKey() = 0;
    virtual bool KeyExists() = 0;

    virtual void PlantDword(std::string_view name, std::uint32_t value) = 0;
    virtual void PlantString(std::string_view name, std::string_view text) = 0;
    virtual void PlantRaw(std::string_view name, std::uint32_t type,
                          const std::vector<std::uint8_t>& data) = 0;

    // From now on the system refuses every write to the key, even through an open key.
    virtual void RefuseWrites() = 0;
};

// The backend of the platform the tests are built for.
std::unique_ptr<StoreBackend> MakeStoreBackend(const std::string& testName);
