// The encryption hooks as the packet core sees them. The hooks themselves
// live in the display hook library; the core never links it, so the side
// that does (the application library, the display program) installs them
// here. Without hooks no cipher is applied and sizes are unchanged.
#pragma once

#include <cstdint>

struct TSL_CRYPT_HOOKS {
    int16_t (*encrypt)(void* buffer, int32_t size);     // in place; 0 on failure
    int16_t (*decrypt)(void* buffer, int32_t size);     // in place; 0 when the body fails to authenticate
    int32_t (*calc_encrypted_size)(int32_t plain_size);  // size after the cipher; -1 when none fits
    void (*terminate)();                                 // ends the cipher
};

// Installs the hooks (copied; null restores "no cipher"). Members left
// null fall back to the no-cipher form.
void tsl_set_crypt_hooks(const TSL_CRYPT_HOOKS* hooks);

int16_t tsl_crypt_encrypt(void* buffer, int32_t size);
int16_t tsl_crypt_decrypt(void* buffer, int32_t size);
int32_t tsl_crypt_calc_encrypted_size(int32_t plain_size);
void tsl_crypt_terminate();
