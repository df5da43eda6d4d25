#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/JsonRecord.h"
#include "game/data/FileReplacer.h"

namespace Stackfall {

// A record stored as encrypted JSON behind an 8-byte header:
//   magic (int32 LE) | data size N (int32 LE) | salt (32) | IV (32) | ciphertext (N - 64)
// The encrypted block is CipherUtils' salt || IV || ciphertext for the record's UTF-8 JSON text.
class EncryptedFile {
public:
    class Header {
    public:
        static constexpr int32_t FILE_MAGIC = 1313166927;  // bytes 4F 56 45 4E
        static constexpr int32_t IV_SIZE = 32;
        static constexpr int32_t IV_MAX_SIZE = 128;
        static constexpr int SIZE = 8;

        int32_t ver = FILE_MAGIC;
        int32_t dataSize = 0;

        void Write(std::ostream& str) const;
        // None for a wrong magic word, a data size of 0 or less, or a stream that ends inside the header.
        static std::optional<Header> Read(std::istream& str);
    };

    // The file is replaced only once the new one is complete on disk (see FileReplacer). False, with the
    // earlier file untouched, on any failure.
    template <engine::JsonRecordType T>
    [[nodiscard]] static bool SaveToFile(const T& obj, const std::string& filename,
                                         const std::string& password) {
        FileReplacer file(filename);
        return SaveToFile(obj, file, password);
    }

    // The same through the caller's replacer, which then tells why a save failed and where an old file
    // it was asked to keep went.
    template <engine::JsonRecordType T>
    [[nodiscard]] static bool SaveToFile(const T& obj, FileReplacer& file, const std::string& password) {
        std::ostringstream bytes(std::ios::out | std::ios::binary);
        try {
            SaveToStream(obj, bytes, password);
        } catch (const std::exception& e) {
            return file.Fail(std::string("cannot encode the record: ") + e.what());
        }
        return file.Replace(bytes.str());
    }

    // Throws on failure (serialisation, encryption, a stream that cannot be written); true otherwise.
    template <engine::JsonRecordType T>
    static bool SaveToStream(const T& obj, std::ostream& str, const std::string& password) {
        WriteEncrypted(engine::JsonRecord::ToJson(obj), str, password);
        return true;
    }

    // None for a file that cannot be opened (nothing logged) or cannot be read (the error logged).
    template <engine::JsonRecordType T>
    [[nodiscard]] static std::optional<T> LoadFromFile(const std::string& filename,
                                                       const std::string& password) {
        std::ifstream in(filename, std::ios::in | std::ios::binary);
        if (!in.is_open()) return std::nullopt;
        return LoadFromStream<T>(in, password, filename);
    }

    template <engine::JsonRecordType T>
    [[nodiscard]] static std::optional<T> LoadFromStream(std::istream& str, const std::string& password,
                                                         std::string_view source = STREAM_SOURCE) {
        T obj;
        if (!LoadToFromStream(obj, str, password, source)) return std::nullopt;
        return obj;
    }

    // Unlike LoadFromFile, a file that cannot be opened is thrown as std::runtime_error.
    template <engine::JsonRecordType T>
    [[nodiscard]] static bool LoadToFromFile(T& obj, const std::string& filename,
                                             const std::string& password) {
        std::ifstream in(filename, std::ios::in | std::ios::binary);
        if (!in.is_open()) throw std::runtime_error("cannot open " + filename);
        return LoadToFromStream(obj, in, password, filename);
    }

    // A bad header or a decryption failure leaves `obj` untouched; so does a member of the wrong type, since
    // the record is filled through a copy. `source` names the stream in the logged error.
    template <engine::JsonRecordType T>
    [[nodiscard]] static bool LoadToFromStream(T& obj, std::istream& str, const std::string& password,
                                               std::string_view source = STREAM_SOURCE) {
        std::string error;
        if (TryLoadToFromStream(obj, str, password, error)) return true;
        engine::Log::Error("Error decrypting from {0} : {1}\n", source, error);
        return false;
    }

    // LoadToFromStream without the log: the failure's message is handed back in `error`.
    template <engine::JsonRecordType T>
    [[nodiscard]] static bool TryLoadToFromStream(T& obj, std::istream& str, const std::string& password,
                                                  std::string& error) {
        std::string text;
        if (!ReadDecryptedText(str, password, text, error)) return false;
        return engine::JsonRecord::FromJson(obj, text, error);
    }

private:
    static constexpr const char* STREAM_SOURCE = "stream";

    static void WriteEncrypted(const std::string& text, std::ostream& str, const std::string& password);
    static bool ReadDecryptedText(std::istream& str, const std::string& password, std::string& text,
                                  std::string& error);
};

}  // namespace Stackfall
