// The hooks the connection layer leaves to this library: encryption, key
// providers and the application entry.
#include <cstdint>

#include "tessel/core/export.h"

extern "C" {

TSL_EXPORT int16_t xvt_net_crypt_init(const char* key, int mode) {
    (void)key;
    (void)mode;
    return 1;
}

TSL_EXPORT void xvt_net_crypt_terminate() {}

TSL_EXPORT void xvt_net_crypt_encrypt(void* buffer, int32_t size) {
    (void)buffer;
    (void)size;
}

TSL_EXPORT void xvt_net_crypt_decrypt(void* buffer, int32_t size) {
    (void)buffer;
    (void)size;
}

TSL_EXPORT int32_t xvt_net_crypt_calc_encrypted_size(int32_t size) { return size; }

TSL_EXPORT const char* xvt_net_crypt_get_password(const char* user) {
    (void)user;
    return nullptr;
}

TSL_EXPORT const char* xvt_net_crypt_get_public_key() { return nullptr; }

TSL_EXPORT const char* xvt_net_crypt_get_private_key() { return nullptr; }

TSL_EXPORT const char* xvt_net_crypt_generate_key() { return nullptr; }

TSL_EXPORT int tsl_app_main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}

}  // extern "C"
