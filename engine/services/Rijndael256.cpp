/*
 * Encrypts and decrypts single 256-bit blocks, which AES cannot stand in for because its block is
 * 128 bits. The lookup tables are computed at compile time. The constructor expands the key into
 * the encryption round keys and derives the decryption keys from them, and the block functions
 * then only read both sets. Each 32-bit word holds one column of the state with row 0 in its
 * lowest byte, so table lookups and rotations do the work of substitution, row shift and column
 * mixing together.
 */
#include "engine/services/Rijndael256.h"

#include <openssl/crypto.h>

#include <bit>

namespace engine {
namespace {

// Doubles an element of GF(2^8): when the top bit is shifted out, 0x1b folds it back in. 0x57
// gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
constexpr uint8_t XTime(uint8_t b) {
    return static_cast<uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

// Adds up, by XOR, the doublings of `a` for the bits set in `b`: 0x57 times 3 is 0x57 ^ 0xae =
// 0xf9.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// The first byte goes lowest whatever the machine's byte order, and Byte, Load and Store depend on
// that layout.
constexpr uint32_t Pack(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return uint32_t(b0) | uint32_t(b1) << 8 | uint32_t(b2) << 16 | uint32_t(b3) << 24;
}

// Substitution boxes and the combined SubBytes+MixColumns tables, derived from the field arithmetic at
// compile time rather than typed in, so a mistyped constant cannot hide in them.
struct Tables {
    std::array<uint8_t, 256> sbox{};
    std::array<uint8_t, 256> inverseSbox{};
    std::array<uint32_t, 256> encrypt{};
    std::array<uint32_t, 256> decrypt{};
};

// XORs the byte with its left rotations by 1 to 4, then with 0x63. Input 0 gives 0x63, and input 1
// gives 0x1f ^ 0x63 = 0x7c.
constexpr uint8_t Affine(uint8_t b) {
    uint8_t r = b;
    for (int shift = 1; shift <= 4; ++shift) r ^= static_cast<uint8_t>((b << shift) | (b >> (8 - shift)));
    return static_cast<uint8_t>(r ^ 0x63);
}

constexpr Tables MakeTables() {
    // Powers of the generator 3 give every non-zero element; the inverse of 3^k is 3^(255-k).
    std::array<uint8_t, 255> power{};
    std::array<uint8_t, 256> logarithm{};
    uint8_t p = 1;
    for (int k = 0; k < 255; ++k) {
        power[k] = p;
        logarithm[p] = static_cast<uint8_t>(k);
        // p ^ XTime(p) is p times 3, the next power of the generator.
        p = static_cast<uint8_t>(p ^ XTime(p));
    }
    Tables t;
    for (int x = 0; x < 256; ++x) {
        // Zero has no inverse and maps to itself. The % 255 is for x = 1, whose logarithm 0 would
        // otherwise index one past the end of `power`.
        const uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
        uint8_t s = Affine(inverse);
        t.sbox[x] = s;
        t.inverseSbox[s] = static_cast<uint8_t>(x);
    }
    // Needs a second loop, because the first fills inverseSbox in scattered order and completes it
    // only at its end.
    for (int x = 0; x < 256; ++x) {
        uint8_t s = t.sbox[x];
        // This is the MixColumns contribution of a row 0 byte. The other rows contribute the same
        // bytes rotated by 8, 16 and 24 bits, so one table serves all four.
        t.encrypt[x] = Pack(Multiply(s, 2), s, s, Multiply(s, 3));
        uint8_t i = t.inverseSbox[x];
        t.decrypt[x] = Pack(Multiply(i, 14), Multiply(i, 9), Multiply(i, 13), Multiply(i, 11));
    }
    return t;
}

constexpr Tables TABLES = MakeTables();

constexpr uint8_t Byte(uint32_t word, int index) {
    return static_cast<uint8_t>(word >> (8 * index));
}

uint32_t Load(const uint8_t* p) {
    return Pack(p[0], p[1], p[2], p[3]);
}

void Store(uint32_t word, uint8_t* p) {
    for (int i = 0; i < 4; ++i) p[i] = Byte(word, i);
}

uint32_t SubWord(uint32_t w) {
    return Pack(TABLES.sbox[Byte(w, 0)], TABLES.sbox[Byte(w, 1)], TABLES.sbox[Byte(w, 2)],
                TABLES.sbox[Byte(w, 3)]);
}

// The decrypt table applies the inverse S-box before mixing. Passing each byte through the S-box
// first cancels that and leaves the inverse column mix alone.
uint32_t InverseMixColumn(uint32_t w) {
    const auto& d = TABLES.decrypt;
    const auto& s = TABLES.sbox;
    return d[s[Byte(w, 0)]] ^ std::rotl(d[s[Byte(w, 1)]], 8) ^ std::rotl(d[s[Byte(w, 2)]], 16) ^
           std::rotl(d[s[Byte(w, 3)]], 24);
}

}  // namespace

Rijndael256::Rijndael256(std::span<const uint8_t, KEY_SIZE> key) {
    ExpandKey(key);
    PrepareDecryptionKeys();
}

Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(encryptKeys_.data(), sizeof(encryptKeys_));
    OPENSSL_cleanse(decryptKeys_.data(), sizeof(decryptKeys_));
}

void Rijndael256::ExpandKey(std::span<const uint8_t, KEY_SIZE> key) {
    constexpr int KEY_WORDS = KEY_SIZE / 4;
    uint8_t rcon = 0x01;
    for (int i = 0; i < KEY_WORDS; ++i) encryptKeys_[i] = Load(key.data() + 4 * i);
    for (int i = KEY_WORDS; i < ROUND_KEY_WORDS; ++i) {
        uint32_t temp = encryptKeys_[i - 1];
        if (i % KEY_WORDS == 0) {
            // With row 0 in the low byte, rotating right by 8 is the key schedule's one-byte word
            // rotation, and rcon lands in row 0.
            temp = SubWord(std::rotr(temp, 8)) ^ rcon;
            rcon = XTime(rcon);
        } else if (i % KEY_WORDS == 4) {
            // The extra substitution half way through each group belongs to the Rijndael schedule
            // for keys longer than six words.
            temp = SubWord(temp);
        }
        encryptKeys_[i] = encryptKeys_[i - KEY_WORDS] ^ temp;
    }
}

// The equivalent inverse cipher: round keys in reverse order, the inner ones passed through InvMixColumns.
void Rijndael256::PrepareDecryptionKeys() {
    for (int round = 0; round <= ROUNDS; ++round) {
        for (int c = 0; c < COLUMNS; ++c) {
            uint32_t w = encryptKeys_[(ROUNDS - round) * COLUMNS + c];
            // The inner decryption rounds mix columns before adding the key, so their keys must be
            // mixed as well. The first and last keys are added without mixing and stay plain.
            bool inner = round > 0 && round < ROUNDS;
            decryptKeys_[round * COLUMNS + c] = inner ? InverseMixColumn(w) : w;
        }
    }
}

// Row r of the state shifts left by 0, 1, 3 and 4 columns for the 8-column block.
void Rijndael256::EncryptBlock(std::span<const uint8_t, BLOCK_SIZE> in,
                               std::span<uint8_t, BLOCK_SIZE> out) const {
    const auto& te = TABLES.encrypt;
    uint32_t s[COLUMNS];
    uint32_t t[COLUMNS];
    for (int c = 0; c < COLUMNS; ++c) s[c] = Load(in.data() + 4 * c) ^ encryptKeys_[c];
    for (int round = 1; round < ROUNDS; ++round) {
        for (int c = 0; c < COLUMNS; ++c) {
            // Each output column takes its four rows from different input columns, with & 7
            // wrapping round: column 6 takes row 2 from column (6 + 3) & 7 = 1. Results go to `t`
            // because later columns still need the old `s`.
            t[c] = te[Byte(s[c], 0)] ^ std::rotl(te[Byte(s[(c + 1) & 7], 1)], 8) ^
                   std::rotl(te[Byte(s[(c + 3) & 7], 2)], 16) ^ std::rotl(te[Byte(s[(c + 4) & 7], 3)], 24) ^
                   encryptKeys_[round * COLUMNS + c];
        }
        for (int c = 0; c < COLUMNS; ++c) s[c] = t[c];
    }
    const auto& sb = TABLES.sbox;
    for (int c = 0; c < COLUMNS; ++c) {
        // The last round has no column mixing, so it uses the plain S-box instead of the combined
        // table.
        t[c] = Pack(sb[Byte(s[c], 0)], sb[Byte(s[(c + 1) & 7], 1)], sb[Byte(s[(c + 3) & 7], 2)],
                    sb[Byte(s[(c + 4) & 7], 3)]) ^
               encryptKeys_[ROUNDS * COLUMNS + c];
    }
    // Output is written only after the whole input has been read, so `in` and `out` may be the
    // same block.
    for (int c = 0; c < COLUMNS; ++c) Store(t[c], out.data() + 4 * c);
}

void Rijndael256::DecryptBlock(std::span<const uint8_t, BLOCK_SIZE> in,
                               std::span<uint8_t, BLOCK_SIZE> out) const {
    const auto& td = TABLES.decrypt;
    uint32_t s[COLUMNS];
    uint32_t t[COLUMNS];
    for (int c = 0; c < COLUMNS; ++c) s[c] = Load(in.data() + 4 * c) ^ decryptKeys_[c];
    for (int round = 1; round < ROUNDS; ++round) {
        for (int c = 0; c < COLUMNS; ++c) {
            // Offsets 7, 5 and 4 are 8 - 1, 8 - 3 and 8 - 4, which undo the row shifts of
            // EncryptBlock. Changing an offset in one function requires the matching change in the
            // other.
            t[c] = td[Byte(s[c], 0)] ^ std::rotl(td[Byte(s[(c + 7) & 7], 1)], 8) ^
                   std::rotl(td[Byte(s[(c + 5) & 7], 2)], 16) ^ std::rotl(td[Byte(s[(c + 4) & 7], 3)], 24) ^
                   decryptKeys_[round * COLUMNS + c];
        }
        for (int c = 0; c < COLUMNS; ++c) s[c] = t[c];
    }
    const auto& isb = TABLES.inverseSbox;
    for (int c = 0; c < COLUMNS; ++c) {
        // As in encryption, the final round only substitutes and shifts, here with the inverse
        // S-box, before the last key is added.
        t[c] = Pack(isb[Byte(s[c], 0)], isb[Byte(s[(c + 7) & 7], 1)], isb[Byte(s[(c + 5) & 7], 2)],
                    isb[Byte(s[(c + 4) & 7], 3)]) ^
               decryptKeys_[ROUNDS * COLUMNS + c];
    }
    for (int c = 0; c < COLUMNS; ++c) Store(t[c], out.data() + 4 * c);
}

}  // namespace engine
