#include "platform/service_slot.h"

#include "engine/scene/world.h"

#include <algorithm>
#include <iomanip>
#include <openssl/evp.h>
#include <sstream>

namespace platform::detail {

eng::TimerHandle Pending::After(double seconds, std::function<void()> action) {
    std::erase_if(handles_, [](const eng::TimerHandle& h) { return !h.IsPending(); });
    eng::TimerOptions options;
    options.realTime = true;
    options.keep = true;
    handles_.push_back(eng::Timers::After(seconds, std::move(action), options));
    return handles_.back();
}

void Pending::CancelAll() {
    for (auto& h : handles_)
        h.Cancel();
    handles_.clear();
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::ostringstream out;
    for (unsigned int i = 0; i < length; ++i)
        out << std::hex << std::setw(2) << std::setfill('0') << int(digest[i]);
    return out.str();
}

} // namespace platform::detail
