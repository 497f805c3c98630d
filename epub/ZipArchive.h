#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

struct zip;
struct zip_error;
struct libdeflate_compressor;

namespace scrivlet {

/** An archive entry's bytes, deflated ahead of the archive by deflateEntry() or stored as they are. */
struct ZipEntryData {
    std::string bytes;      // the bytes as the archive holds them
    std::uint64_t size = 0; // the length of the entry's bytes before compression
    std::uint32_t crc = 0;  // the CRC-32 of the entry's bytes before compression
    bool deflated = false;
};

/** Deflates whole entries with one libdeflate compressor; one per thread. */
class EntryDeflater {
public:
    /** Makes a compressor at 'level' (1 fastest … 12 smallest). */
    explicit EntryDeflater(int level);
    ~EntryDeflater();
    EntryDeflater(const EntryDeflater&) = delete;
    EntryDeflater& operator=(const EntryDeflater&) = delete;

    /** Gives 'bytes' deflated, or stored as they are when deflating does not make them smaller. */
    ZipEntryData deflate(std::string_view bytes);

private:
    libdeflate_compressor* m_compressor;
};

/** Gives 'bytes' as an entry stored without compression. */
ZipEntryData storedEntry(std::string_view bytes);

/**
 * A zip archive written with libzip from entries compressed beforehand. Nothing reaches the disk
 * before close(), which writes the archive beside its path and renames it into place when whole.
 */
class ZipArchive {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    /** Starts an empty archive that close() will put at 'path'; gives the error when libzip refuses the path. */
    std::error_code create(const std::string& path);

    /** Adds 'entry' under 'name' after the entries added before it; gives the error when it cannot. */
    std::error_code add(const std::string& name, ZipEntryData entry);

    /** Writes the archive and puts it in place; gives the error when it cannot, leaving no file behind. */
    std::error_code close();

    /** Drops the archive without writing anything. */
    void discard();

    /** The text of libzip's last error, for a message beside the error code. */
    const std::string& lastError() const { return m_lastError; }

private:
    std::error_code failure(const ::zip_error* error);

    ::zip* m_archive = nullptr;
    std::string m_lastError;
};

} // namespace scrivlet
