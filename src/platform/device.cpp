#include "platform/device.h"

#include <fstream>
#include <iomanip>
#include <openssl/evp.h>
#include <sstream>

namespace platform {

namespace {

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    std::ostringstream out;
    for (unsigned int i = 0; i < length; ++i)
        out << std::hex << std::setw(2) << std::setfill('0') << int(digest[i]);
    return out.str();
}

std::string MachineSeed() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
    }
    return "gablemoor-desktop";
}

} // namespace

// A hash, so the machine id itself never leaves the computer.
std::string Device::UniqueId() {
    if (uniqueId_.empty()) uniqueId_ = Sha256Hex("gablemoor-device:" + MachineSeed()).substr(0, 32);
    return uniqueId_;
}

std::string Device::AdvertisingId() {
    if (advertisingId_.empty()) advertisingId_ = Sha256Hex("gablemoor-ads:" + MachineSeed()).substr(0, 32);
    return advertisingId_;
}

std::string Device::AppVersion() { return GABLEMOOR_VERSION; }

bool Device::IsReachable() { return reachable_ ? reachable_() : true; }

void Device::Reset() {
    uniqueId_.clear();
    advertisingId_.clear();
    reachable_ = nullptr;
}

} // namespace platform
