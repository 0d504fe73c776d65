// Coding frames as VP9 with libvpx and handing the packets to the WebM muxer.
#include "app/webm_writer.h"

#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <new>
#include <thread>

namespace quendix {

// Codes pictures as VP9 and hands the packets to the WebM muxer. Opening starts the encoder,
// applies its controls and then creates the file; each picture is converted to planes, wrapped as
// a libvpx image and encoded; closing empties the encoder before the container is finished.
// Packets can come out later than their pictures went in, so putting a frame and closing share the
// same encode and drain step. A failed frame marks the writer as failed, and no further picture is
// then accepted.
struct VpxEncoder {
  vpx_codec_ctx_t codec{};
};

void VpxEncoderCloser::operator()(VpxEncoder* encoder) const {
  if (encoder == nullptr) return;
  vpx_codec_destroy(&encoder->codec);
  delete encoder;
}

namespace {

vpx_codec_enc_cfg_t EncoderConfiguration(const VideoSettings& settings) {
  vpx_codec_enc_cfg_t config{};
  vpx_codec_enc_config_default(vpx_codec_vp9_cx(), &config, 0);
  config.g_w = static_cast<unsigned>(settings.width);
  config.g_h = static_cast<unsigned>(settings.height);
  // One tick is one frame, so Encode can pass the frame number as the time and 1 as the duration.
  config.g_timebase = {1, settings.framesPerSecond};
  // Profile 0 codes only 4:2:0; the full-size planes of lossless coding need profile 1.
  config.g_profile = settings.lossless ? 1 : 0;
  // hardware_concurrency may return 0 when the number is unknown; that becomes 1, and 32 becomes
  // 8.
  config.g_threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // Constant quality: the level comes from VP8E_SET_CQ_LEVEL in SetUp, and the two limits below
  // leave the whole quantizer range open.
  config.rc_end_usage = VPX_Q;
  config.rc_min_quantizer = 0;
  config.rc_max_quantizer = 63;
  config.kf_max_dist = static_cast<unsigned>(settings.framesPerSecond * 10);  // a key frame at least every 10 s
  return config;
}

bool Control(VpxEncoder& encoder, int id, int value) {
  return vpx_codec_control_(&encoder.codec, id, value) == VPX_CODEC_OK;
}

bool SetUp(VpxEncoder& encoder, const VideoSettings& settings) {
  // 0 is a level of its own, so only negative values select the default.
  const int crf = settings.crf >= 0 ? settings.crf : kDefaultWebmCrf;
  return Control(encoder, VP8E_SET_CPUUSED, 4) && Control(encoder, VP9E_SET_ROW_MT, 1) &&
         Control(encoder, VP9E_SET_TILE_COLUMNS, 2) && Control(encoder, VP8E_SET_CQ_LEVEL, crf) &&
         Control(encoder, VP9E_SET_LOSSLESS, settings.lossless ? 1 : 0) &&
         Control(encoder, VP9E_SET_COLOR_SPACE, settings.lossless ? VPX_CS_SRGB : VPX_CS_BT_601) &&
         Control(encoder, VP9E_SET_COLOR_RANGE, settings.lossless ? VPX_CR_FULL_RANGE : VPX_CR_STUDIO_RANGE);
}

// Hands every packet the encoder has ready to the muxer, counting them. (libvpx gives one packet
// for each frame shown, a frame that is only referred to travelling with the next.)
bool DrainPackets(WebmWriter& writer, int& packets) {
  vpx_codec_iter_t iterator = nullptr;
  while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&writer.encoder->codec, &iterator)) {
    if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
    ++packets;
    const bool key = (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0;
    // The packet's memory belongs to the encoder and lasts only until its next call; PutWebmFrame
    // copies it into the cluster at once.
    if (!PutWebmFrame(writer.muxer, static_cast<const std::uint8_t*>(packet->data.frame.buf), packet->data.frame.sz, key)) {
      return false;
    }
  }
  return true;
}

// Codes the image, or with none what the encoder holds back; packets counts what came out.
bool Encode(WebmWriter& writer, const vpx_image_t* image, int& packets) {
  const vpx_codec_err_t coded = vpx_codec_encode(&writer.encoder->codec, image, writer.nextFrame, 1, 0, VPX_DL_GOOD_QUALITY);
  return coded == VPX_CODEC_OK && DrainPackets(writer, packets);
}

}  // namespace

bool OpenWebmVideo(WebmWriter& writer, const std::string& path, const VideoSettings& settings, std::string& problem) {
  writer.settings = settings;
  const vpx_codec_enc_cfg_t config = EncoderConfiguration(settings);
  writer.encoder.reset(new VpxEncoder);
  if (vpx_codec_enc_init(&writer.encoder->codec, vpx_codec_vp9_cx(), &config, 0) != VPX_CODEC_OK) {
    problem = std::string("the VP9 encoder cannot start: ") + vpx_codec_error(&writer.encoder->codec);
    // release keeps VpxEncoderCloser from calling vpx_codec_destroy on a codec that never started.
    // The message above is fetched first, as it needs the codec.
    delete writer.encoder.release();  // nothing to destroy
    return false;
  }
  if (!SetUp(*writer.encoder, settings)) {
    problem = std::string("the VP9 encoder refuses its settings: ") + vpx_codec_error(&writer.encoder->codec);
    return false;
  }
  const WebmVideoTrack track{.width = settings.width, .height = settings.height,
                             .framesPerSecond = settings.framesPerSecond, .srgb = settings.lossless};
  // Comes last, so an encoder that does not start or refuses its settings leaves no file behind.
  if (!OpenWebm(writer.muxer, path, track)) {
    problem = "Cannot write " + path;
    return false;
  }
  return true;
}

bool PutWebmVideoFrame(WebmWriter& writer, const ScaledPicture& picture, const RgbPalette& palette) {
  if (writer.failed || !writer.encoder) return false;
  try {
    if (writer.settings.lossless) ToGbrPlanes(picture, palette, writer.planes);
    else ToYuv420(picture, palette, writer.planes);
  } catch (const std::bad_alloc&) {
    writer.failed = true;
    return false;
  }
  vpx_image_t image{};
  // Wraps the planes without copying. The plane addresses it works out assume one continuous
  // buffer, so the loop below sets each plane's own address and row length.
  vpx_img_wrap(&image, writer.settings.lossless ? VPX_IMG_FMT_I444 : VPX_IMG_FMT_I420,
               static_cast<unsigned>(picture.width), static_cast<unsigned>(picture.height), 1, writer.planes.planes[0].data());
  // At a width of 640 the lossy chroma rows are 320 bytes long, the lossless ones 640.
  const int chromaWidth = writer.settings.lossless ? picture.width : picture.width / 2;
  for (int k = 0; k < 3; ++k) {
    image.planes[k] = writer.planes.planes[k].data();
    image.stride[k] = k == 0 ? picture.width : chromaWidth;
  }
  image.cs = writer.settings.lossless ? VPX_CS_SRGB : VPX_CS_BT_601;
  image.range = writer.settings.lossless ? VPX_CR_FULL_RANGE : VPX_CR_STUDIO_RANGE;
  int packets = 0;
  writer.failed = !Encode(writer, &image, packets);
  ++writer.nextFrame;
  return !writer.failed;
}

bool CloseWebmVideo(WebmWriter& writer) {
  bool flushed = !writer.failed && writer.encoder != nullptr;
  // The encoder hands out what it held back once it is given no picture, until it has none.
  for (int packets = 1; flushed && packets > 0;) {
    packets = 0;
    flushed = Encode(writer, nullptr, packets);
  }
  writer.encoder.reset();
  if (!flushed) {
    // Without everything the encoder held back the video would be incomplete, so the file is
    // dropped instead of finished.
    writer.muxer.out.reset();
    return false;
  }
  return CloseWebm(writer.muxer);
}

}  // namespace quendix
