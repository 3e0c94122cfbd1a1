#pragma once
// The base of the server's spec tables: the version the server stamped on the table.

namespace game {

class SpecTableBase {
public:
    virtual ~SpecTableBase() = default;
    int version = 0;
    int GetVersion() const { return version; }
};

} // namespace game
