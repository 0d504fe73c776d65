// Coding frames as H.264 with libavcodec and muxing them as MP4 with libavformat, written
// through the replacing file of the platform layer. The libraries are loaded by the first MP4.
#include "app/mp4_writer.h"

#include <algorithm>
#include <new>

#include "app/ffmpeg_functions.h"

namespace quendix {

// Turns pictures into H.264 packets and feeds them to an MP4 muxer whose output goes through two
// callbacks into a DosFile. OpenMp4Video sets up codec, frame, file and muxer in that order,
// PutMp4VideoFrame codes one picture at a time, and CloseMp4Video drains the encoder, writes the
// trailer and puts the file in place. All of them share the Mp4Encoder held by the writer, and
// every library call goes through its function table. A failure while coding sticks in the
// writer's failed flag, so closing then discards the output.
struct Mp4Encoder {
  const FfmpegFunctions* ff = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  AVIOContext* io = nullptr;
  // Set once avformat_write_header succeeds; CloseMp4Video writes a trailer only then, since
  // libavformat requires a header before it.
  bool headerWritten = false;
};

// Also frees a half-opened encoder, because the library's free calls accept members that are still
// null. Nothing is flushed here, so bytes left in the io buffer are dropped.
void Mp4EncoderCloser::operator()(Mp4Encoder* encoder) const {
  if (encoder == nullptr) return;
  const FfmpegFunctions& ff = *encoder->ff;
  ff.av_packet_free(&encoder->packet);
  ff.av_frame_free(&encoder->frame);
  ff.avcodec_free_context(&encoder->codec);
  if (encoder->io != nullptr) {
    // The buffer is freed through the io context because libavformat may have replaced the one
    // OpenMuxer allocated.
    ff.av_freep(&encoder->io->buffer);
    ff.avio_context_free(&encoder->io);
  }
  // Cleared so that the format context does not keep a pointer to the io context just freed.
  if (encoder->format != nullptr) encoder->format->pb = nullptr;
  ff.avformat_free_context(encoder->format);
  delete encoder;
}

bool Mp4WriterBuiltIn() { return true; }

const char* Mp4WriterMissingText() { return ""; }

namespace {

constexpr int kIoBufferBytes = 1 << 16;

// A negative result makes the io context remember the error, which CloseMp4Video checks after its
// last flush.
int WritePacket(void* opaque, std::uint8_t* bytes, int count) {
  auto* file = static_cast<DosFile*>(opaque);
  return WriteDosFile(*file, bytes, static_cast<std::size_t>(count)) ? count : AVERROR(EIO);
}

std::int64_t SeekPacket(void* opaque, std::int64_t offset, int whence) {
  auto* file = static_cast<DosFile*>(opaque);
  // libavformat asks for the file's size with this flag instead of moving; -1 says that it is not
  // available. AVSEEK_FORCE is only a hint and is masked off below, leaving the plain origin.
  if (whence & AVSEEK_SIZE) return -1;
  return SeekDosFile(*file, offset, whence & ~AVSEEK_FORCE) ? TellDosFile(*file) : -1;
}

bool OpenCodec(Mp4Encoder& encoder, const VideoSettings& settings, std::string& problem) {
  const FfmpegFunctions& ff = *encoder.ff;
  const char* name = settings.lossless ? "libx264rgb" : "libx264";
  const AVCodec* codec = ff.avcodec_find_encoder_by_name(name);
  if (codec == nullptr) {
    problem = std::string("this libavcodec has no H.264 encoder ") + name + " (Debian's libavcodec has it)";
    return false;
  }
  encoder.codec = ff.avcodec_alloc_context3(codec);
  if (encoder.codec == nullptr) return false;
  AVCodecContext& context = *encoder.codec;
  context.width = settings.width;
  context.height = settings.height;
  // One tick is one frame, so a frame's number serves directly as its timestamp.
  context.time_base = AVRational{1, settings.framesPerSecond};
  context.framerate = AVRational{settings.framesPerSecond, 1};
  context.pix_fmt = settings.lossless ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_YUV420P;
  // At most ten seconds between key frames: 300 frames at 30 a second.
  context.gop_size = settings.framesPerSecond * 10;
  if (!settings.lossless) {
    // Tells players to decode the planes with the BT.601 matrix and limited range; these tags must
    // agree with what ToYuv420 produces.
    context.colorspace = AVCOL_SPC_SMPTE170M;
    context.color_primaries = AVCOL_PRI_SMPTE170M;
    context.color_trc = AVCOL_TRC_SMPTE170M;
    context.color_range = AVCOL_RANGE_MPEG;
  }
  // MP4 keeps the H.264 parameter sets in its header, so the encoder must hand them over as
  // extradata. The flag has to be set before avcodec_open2.
  if (encoder.format->oformat->flags & AVFMT_GLOBALHEADER) context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  ff.av_dict_set(&options, "preset", "fast", 0);
  // A negative crf selects the default, so -1 becomes 16 while 0 is passed on as 0.
  if (settings.lossless) ff.av_dict_set(&options, "qp", "0", 0);
  else ff.av_dict_set_int(&options, "crf", settings.crf >= 0 ? settings.crf : kDefaultMp4Crf, 0);
  const int opened = ff.avcodec_open2(&context, codec, &options);
  // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed whether or
  // not opening worked.
  ff.av_dict_free(&options);
  if (opened < 0) {
    problem = "the H.264 encoder cannot start";
    return false;
  }
  return true;
}

// Needs an opened codec, whose parameters and extradata are copied into the stream. The io context
// keeps the address of file, which must therefore outlive it.
bool OpenMuxer(Mp4Encoder& encoder, DosFile& file, std::string& problem) {
  const FfmpegFunctions& ff = *encoder.ff;
  encoder.stream = ff.avformat_new_stream(encoder.format, nullptr);
  if (encoder.stream == nullptr || ff.avcodec_parameters_from_context(encoder.stream->codecpar, encoder.codec) < 0) return false;
  encoder.stream->time_base = encoder.codec->time_base;
  // Must come from av_malloc, as libavformat may reallocate it. It belongs to this function until
  // avio_alloc_context succeeds, and to the io context afterwards.
  auto* buffer = static_cast<unsigned char*>(ff.av_malloc(kIoBufferBytes));
  if (buffer == nullptr) return false;
  encoder.io = ff.avio_alloc_context(buffer, kIoBufferBytes, 1, &file, nullptr, WritePacket, SeekPacket);
  if (encoder.io == nullptr) {
    ff.av_free(buffer);
    return false;
  }
  encoder.format->pb = encoder.io;
  encoder.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (ff.avformat_write_header(encoder.format, nullptr) < 0) {
    problem = "the MP4 muxer cannot start";
    return false;
  }
  encoder.headerWritten = true;
  return true;
}

// Runs after OpenCodec, from which it takes the pixel format and size.
bool AllocateFrame(Mp4Encoder& encoder) {
  const FfmpegFunctions& ff = *encoder.ff;
  encoder.frame = ff.av_frame_alloc();
  encoder.packet = ff.av_packet_alloc();
  if (encoder.frame == nullptr || encoder.packet == nullptr) return false;
  encoder.frame->format = encoder.codec->pix_fmt;
  encoder.frame->width = encoder.codec->width;
  encoder.frame->height = encoder.codec->height;
  return ff.av_frame_get_buffer(encoder.frame, 0) >= 0;
}

// Muxes every packet the encoder has ready; each frame lasts one tick of the frame rate.
bool DrainPackets(Mp4Encoder& encoder) {
  const FfmpegFunctions& ff = *encoder.ff;
  for (;;) {
    const int received = ff.avcodec_receive_packet(encoder.codec, encoder.packet);
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
    if (received < 0) return false;
    // Set in codec ticks, so it must come before the rescaling. The muxer may have changed the
    // stream's time base when writing the header: from 1/30 to 1/15360, one tick becomes 512.
    if (encoder.packet->duration == 0) encoder.packet->duration = 1;
    ff.av_packet_rescale_ts(encoder.packet, encoder.codec->time_base, encoder.stream->time_base);
    encoder.packet->stream_index = encoder.stream->index;
    if (ff.av_interleaved_write_frame(encoder.format, encoder.packet) < 0) return false;
  }
}

// Copies row by row because linesize may be wider than the pixels of a row. The picture must have
// the size given to OpenMp4Video, from which the frame's buffers were allocated.
void FillFrame(Mp4Writer& writer, const ScaledPicture& picture, const RgbPalette& palette) {
  AVFrame& frame = *writer.encoder->frame;
  const auto rows = static_cast<std::size_t>(picture.height);
  if (writer.settings.lossless) {
    ToPackedRgb(picture, palette, writer.rgb);
    const auto rowBytes = static_cast<std::size_t>(picture.width) * 3;
    for (std::size_t y = 0; y < rows; ++y) {
      std::copy_n(writer.rgb.data() + y * rowBytes, rowBytes, frame.data[0] + y * static_cast<std::size_t>(frame.linesize[0]));
    }
    return;
  }
  ToYuv420(picture, palette, writer.planes);
  for (int k = 0; k < 3; ++k) {
    // The two chroma planes have half the width and height: 160 by 100 for a picture of 320 by
    // 200.
    const auto width = static_cast<std::size_t>(k == 0 ? picture.width : picture.width / 2);
    const std::size_t planeRows = k == 0 ? rows : rows / 2;
    for (std::size_t y = 0; y < planeRows; ++y) {
      std::copy_n(writer.planes.planes[k].data() + y * width, width, frame.data[k] + y * static_cast<std::size_t>(frame.linesize[k]));
    }
  }
}

}  // namespace

bool OpenMp4Video(Mp4Writer& writer, const std::string& path, const VideoSettings& settings, std::string& problem) {
  writer.settings = settings;
  const FfmpegFunctions* functions = LoadFfmpegFunctions(problem);
  if (functions == nullptr) return false;
  const FfmpegFunctions& ff = *functions;
  ff.av_log_set_level(AV_LOG_ERROR);  // libx264 reports its settings and statistics otherwise
  writer.encoder.reset(new Mp4Encoder{.ff = functions});
  Mp4Encoder& encoder = *writer.encoder;
  if (ff.avformat_alloc_output_context2(&encoder.format, nullptr, "mp4", nullptr) < 0 || encoder.format == nullptr) {
    problem = "the MP4 muxer is missing from libavformat";
    return false;
  }
  if (!OpenCodec(encoder, settings, problem) || !AllocateFrame(encoder)) {
    // The helpers leave problem alone when an allocation fails, so an empty text is filled in
    // here; the caller should pass it in empty.
    if (problem.empty()) problem = "out of memory";
    return false;
  }
  writer.out = OpenReplacingHostFile(path);
  if (!writer.out) {
    problem = "Cannot write " + path;
    return false;
  }
  if (!OpenMuxer(encoder, *writer.out, problem)) {
    if (problem.empty()) problem = "out of memory";
    return false;
  }
  return true;
}

bool PutMp4VideoFrame(Mp4Writer& writer, const ScaledPicture& picture, const RgbPalette& palette) {
  if (writer.failed || !writer.encoder) return false;
  Mp4Encoder& encoder = *writer.encoder;
  const FfmpegFunctions& ff = *encoder.ff;
  try {
    // The encoder may still hold the previous picture's buffers; this gives the frame its own copy
    // before FillFrame overwrites them.
    writer.failed = ff.av_frame_make_writable(encoder.frame) < 0;
    if (!writer.failed) FillFrame(writer, picture, palette);
  } catch (const std::bad_alloc&) {
    writer.failed = true;
  }
  if (writer.failed) return false;
  encoder.frame->pts = writer.nextFrame++;
  writer.failed = ff.avcodec_send_frame(encoder.codec, encoder.frame) < 0 || !DrainPackets(encoder);
  return !writer.failed;
}

bool CloseMp4Video(Mp4Writer& writer) {
  bool closed = !writer.failed && writer.encoder != nullptr && writer.encoder->headerWritten;
  if (closed) {
    Mp4Encoder& encoder = *writer.encoder;
    const FfmpegFunctions& ff = *encoder.ff;
    // A null frame ends the input, so that DrainPackets also gets the delayed frames, up to the
    // end of the stream. The trailer must follow the last packet.
    closed = ff.avcodec_send_frame(encoder.codec, nullptr) >= 0 && DrainPackets(encoder) &&
             ff.av_write_trailer(encoder.format) >= 0;
    ff.avio_flush(encoder.io);
    closed = closed && encoder.io->error >= 0;
  }
  // The encoder goes before the file, since its io context points to the DosFile.
  writer.encoder.reset();
  if (!closed) {
    writer.out.reset();
    return false;
  }
  return CloseDosFile(std::move(writer.out));
}

}  // namespace quendix
