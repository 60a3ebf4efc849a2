/*
 * Hashes the bytes in one OpenSSL call and writes each digest byte as two hexadecimal digits, so
 * that leading zeros are kept.
 */
#include "base/digest.h"

#include <openssl/evp.h>

#include <array>

#include "base/error.h"

std::string md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr)) fail("MD5 failed");
    std::string hex;
    for (unsigned int index = 0; index < length; ++index) hex += fmt::format("{:02x}", digest[index]);
    return hex;
}
