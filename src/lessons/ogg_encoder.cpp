/*
 * Encodes mono samples in one pass: libvorbis turns them into blocks and packets, libogg gathers
 * the packets into pages, and each page is appended to the returned string. The three header
 * packets go in first, then the audio in chunks until the end of the stream has been written out.
 */
#include "lessons/ogg_encoder.h"

#include <algorithm>

#include <vorbis/vorbisenc.h>

namespace talvo {

namespace {

// The page points into buffers owned by the stream, which later calls reuse, so its bytes are
// copied at once.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::string OggEncoder::Encode(const std::vector<short>& samples, int sampleRate) {
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    // The quality setting runs from -0.1 to 1.0, so 0.1 favours small files. On failure only
    // `info` has been set up, so only it is cleared.
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: a rebuild writes the very same bytes.
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    // A decoder needs these three packets before any audio. Flushing them below makes the audio
    // start on a fresh page, as Vorbis in Ogg requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 10000 samples give counts of 4096, 4096, 1808 and then 0, which announces the end. Empty
        // input goes straight to 0.
        std::size_t count = std::min(kChunk, samples.size() - at);
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            // Scales to the float range: -32768 becomes -1.0 and 32767 just under 1.0.
            for (std::size_t i = 0; i < count; ++i) buffer[0][i] = samples[at + i] / 32768.0f;
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        }
        // One chunk may yield no block or several, since the encoder holds samples back until a
        // block is full.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // If no page marked as the last came out above, the rest is flushed here and the loop
        // still ends.
        if (count == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);
            ended = true;
        }
    }
    // `info` is cleared last because the analysis state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace talvo
