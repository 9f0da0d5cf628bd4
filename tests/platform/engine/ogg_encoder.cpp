/*
 * Encodes a sine tone with libvorbis and packs it into Ogg pages, all in memory. The three header
 * packets go out first, then the samples are handed over in one piece and drained block by block,
 * packet by packet and page by page into one string.
 */
#include "ogg_encoder.h"

#include <cmath>

#include <vorbis/vorbisenc.h>

namespace corvane {
namespace {

void Append(std::string& bytes, const ogg_page& page) {
    bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
    bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

std::string OggTone(float seconds, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string bytes;
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    for (ogg_packet* packet : {&header, &commentHeader, &codebooks}) ogg_stream_packetin(&stream, packet);
    // Flushing here ends the page after the headers, since Vorbis audio must begin on a fresh
    // page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) Append(bytes, page);

    const int frames = static_cast<int>(seconds * rate);
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    // The phase grows by 0.05 radians a sample, so the pitch follows the rate: 22050 * 0.05 /
    // 6.283 is about 175 Hz.
    for (int i = 0; i < frames; ++i) buffer[0][i] = 0.3f * std::sin(i * 0.05f);
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero samples marks the end of the stream, which lets the last blocks come out.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        for (ogg_packet packet; vorbis_bitrate_flushpacket(&dsp, &packet);) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page)) Append(bytes, page);
        }
    }
    while (ogg_stream_flush(&stream, &page)) Append(bytes, page);

    // Cleared in reverse order of set-up, as the later states refer to the earlier ones, with
    // `info` last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

}  // namespace corvane
