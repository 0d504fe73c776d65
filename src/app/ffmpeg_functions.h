// The functions of the ffmpeg libraries that the MP4 writer calls, found when the first MP4 is
// written: libavcodec alone needs a hundred more libraries, whose loading and binding every start
// of the programs would pay otherwise.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <string>

// Every function with the library that holds it.
#define QUENDIX_FFMPEG_FUNCTIONS(X)             \
  X(Avutil, av_log_set_level)                   \
  X(Avutil, av_malloc)                          \
  X(Avutil, av_free)                            \
  X(Avutil, av_freep)                           \
  X(Avutil, av_dict_set)                        \
  X(Avutil, av_dict_set_int)                    \
  X(Avutil, av_dict_free)                       \
  X(Avutil, av_frame_alloc)                     \
  X(Avutil, av_frame_free)                      \
  X(Avutil, av_frame_get_buffer)                \
  X(Avutil, av_frame_make_writable)             \
  X(Avcodec, avcodec_find_encoder_by_name)      \
  X(Avcodec, avcodec_alloc_context3)            \
  X(Avcodec, avcodec_open2)                     \
  X(Avcodec, avcodec_free_context)              \
  X(Avcodec, avcodec_parameters_from_context)   \
  X(Avcodec, avcodec_send_frame)                \
  X(Avcodec, avcodec_receive_packet)            \
  X(Avcodec, av_packet_alloc)                   \
  X(Avcodec, av_packet_free)                    \
  X(Avcodec, av_packet_rescale_ts)              \
  X(Avformat, avformat_alloc_output_context2)   \
  X(Avformat, avformat_new_stream)              \
  X(Avformat, avformat_write_header)            \
  X(Avformat, av_interleaved_write_frame)       \
  X(Avformat, av_write_trailer)                 \
  X(Avformat, avformat_free_context)            \
  X(Avformat, avio_alloc_context)               \
  X(Avformat, avio_context_free)                \
  X(Avformat, avio_flush)

namespace quendix {

// Each member is typed by the declaration in the headers the build compiled against.
struct FfmpegFunctions {
#define QUENDIX_FFMPEG_POINTER(library, function) decltype(&::function) function = nullptr;
  QUENDIX_FFMPEG_FUNCTIONS(QUENDIX_FFMPEG_POINTER)
#undef QUENDIX_FFMPEG_POINTER
};

// The functions, the libraries loaded on the first call; they stay loaded until the program
// ends. Null with problem set, naming the packages to install, when the libraries or one of the
// functions cannot be found; a later call gives the same answer.
const FfmpegFunctions* LoadFfmpegFunctions(std::string& problem);

}  // namespace quendix
