#include "tessel/core/crypt_hooks.h"

namespace {
TSL_CRYPT_HOOKS g_hooks = {};
}

void tsl_set_crypt_hooks(const TSL_CRYPT_HOOKS* hooks) { g_hooks = hooks ? *hooks : TSL_CRYPT_HOOKS{}; }

int16_t tsl_crypt_encrypt(void* buffer, int32_t size) { return g_hooks.encrypt ? g_hooks.encrypt(buffer, size) : 1; }

int16_t tsl_crypt_decrypt(void* buffer, int32_t size) { return g_hooks.decrypt ? g_hooks.decrypt(buffer, size) : 1; }

int32_t tsl_crypt_calc_encrypted_size(int32_t plain_size) {
    return g_hooks.calc_encrypted_size ? g_hooks.calc_encrypted_size(plain_size) : plain_size;
}

void tsl_crypt_terminate() {
    if (g_hooks.terminate) g_hooks.terminate();
}
