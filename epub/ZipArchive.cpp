/*
 * Compresses entries ahead of the archive and has libzip copy the finished bytes into a zip file.
 * An entry is deflated or stored first, with its length and CRC-32 taken from the uncompressed
 * bytes, then wrapped in a callback source that the archive owns. libzip reads those sources only
 * while the archive is closed, so each holds its own copy of the bytes until then. The order is
 * create, any number of adds, then close or discard; add and close need an open archive.
 */
#include "epub/ZipArchive.h"

#include <libdeflate.h>
#include <zip.h>

#include <cstring>
#include <memory>
#include <new>

namespace scrivlet {

namespace {

// The bytes of one entry, handed to libzip as a source that reports them as already compressed,
// so that libzip copies them into the archive instead of compressing them again.
struct EntrySource {
    ZipEntryData entry;
    std::size_t position = 0;
    zip_error_t error{};
};

// libzip drives this callback: open, reads until one gives 0, close, and free at the very end.
// Failures give -1 with the reason left in the state's error, which libzip fetches through
// ZIP_SOURCE_ERROR.
zip_int64_t readEntry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<EntrySource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Capped at what is left, so the end of the data shows as a count of 0: 10000 bytes read
        // in pieces of 8192 give 8192, 1808, then 0.
        const std::size_t count = std::min<std::size_t>(length, source->entry.bytes.size() - source->position);
        std::memcpy(data, source->entry.bytes.data() + source->position, count);
        source->position += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (!stat)
            return -1;
        zip_stat_init(stat);
        stat->size = source->entry.size;
        stat->comp_size = source->entry.bytes.size();
        stat->comp_method = source->entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->crc = source->entry.crc;
        // libzip trusts only the fields flagged here. Size and CRC must describe the uncompressed
        // bytes, since libzip copies the data without inflating it.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_CRC;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    // The source owns its state, so this is where the entry's bytes go once libzip is done with
    // them.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

std::uint32_t crcOf(std::string_view bytes)
{
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

} // namespace

EntryDeflater::EntryDeflater(int level) : m_compressor(libdeflate_alloc_compressor(level))
{
    if (!m_compressor)
        throw std::bad_alloc();
}

EntryDeflater::~EntryDeflater()
{
    libdeflate_free_compressor(m_compressor);
}

ZipEntryData EntryDeflater::deflate(std::string_view bytes)
{
    ZipEntryData entry;
    entry.size = bytes.size();
    entry.crc = crcOf(bytes);
    // Room for the worst case, left uninitialised: only the pages written to become memory in use,
    // where a zero-filled string would take as much as the entry itself.
    const std::size_t room = libdeflate_deflate_compress_bound(m_compressor, bytes.size());
    const std::unique_ptr<char[]> deflated(new char[room]);
    const std::size_t length = libdeflate_deflate_compress(m_compressor, bytes.data(), bytes.size(), deflated.get(), room);
    // A length of 0 means the result did not fit. Equal length counts as no gain, so empty input
    // is stored too.
    if (length == 0 || length >= bytes.size())
        return storedEntry(bytes);
    entry.bytes.assign(deflated.get(), length);
    entry.deflated = true;
    return entry;
}

ZipEntryData storedEntry(std::string_view bytes)
{
    ZipEntryData entry;
    entry.bytes = bytes;
    entry.size = bytes.size();
    entry.crc = crcOf(bytes);
    return entry;
}

ZipArchive::~ZipArchive()
{
    discard();
}

// Copies the message at once, as its text belongs to 'error' and goes with it. A system error
// keeps its errno value; any other libzip error becomes io_error.
std::error_code ZipArchive::failure(const zip_error_t* error)
{
    m_lastError = zip_error_strerror(const_cast<zip_error_t*>(error));
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return {zip_error_code_system(error), std::generic_category()};
    return std::make_error_code(std::errc::io_error);
}

std::error_code ZipArchive::create(const std::string& path)
{
    discard();
    int errorCode = 0;
    m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (m_archive)
        return {};
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    const std::error_code result = failure(&error);
    zip_error_fini(&error);
    return result;
}

std::error_code ZipArchive::add(const std::string& name, ZipEntryData entry)
{
    auto* state = new EntrySource{std::move(entry), 0, {}};
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&readEntry, state, &error);
    if (!source) {
        // No source took over the state, so it is freed by hand here; after success only the
        // callback may delete it.
        zip_error_fini(&state->error);
        delete state;
        const std::error_code result = failure(&error);
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);
    const bool deflated = state->entry.deflated;
    const zip_int64_t index = zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A failed add leaves the source with the caller, and freeing it also deletes the state.
        zip_source_free(source);
        return failure(zip_get_error(m_archive));
    }
    // The method must match what the source reports for the bytes to be copied as they are; by
    // default libzip would deflate a stored entry.
    if (zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) < 0)
        return failure(zip_get_error(m_archive));
    return {};
}

std::error_code ZipArchive::close()
{
    if (zip_close(m_archive) == 0) {
        m_archive = nullptr;
        return {};
    }
    // A failed zip_close leaves the archive open and holding the error, so the error is read
    // before discard() frees both.
    const std::error_code result = failure(zip_get_error(m_archive));
    discard();
    return result;
}

void ZipArchive::discard()
{
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
}

} // namespace scrivlet
