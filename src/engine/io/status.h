#pragma once
// Outcome of an operation that can fail for reasons worth telling the user.
#include <string>
#include <utility>

namespace eng {

class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string error) { return Status(std::move(error)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    Status() = default;
    explicit Status(std::string error)
        : ok_(false)
        , error_(std::move(error)) {}
    bool ok_ = true;
    std::string error_;
};

} // namespace eng
