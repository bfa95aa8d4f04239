// The film reader over libavformat, libavcodec, libswscale and libswresample.
#include "platform/movie_reader.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {

// Decodes a film's pictures one at a time into 32-bit pixels with a time in seconds, and its sound
// as one block of 16-bit stereo samples. Open finds the best video and audio streams and sets up a
// decoder for each; a film needs pictures, but sound is optional. NextFrame and ReadSound both
// pull packets from the same open file and drop those of the other stream, so one reader serves
// for either pictures or sound, not both. Pictures are limited to 4096 pixels a side, which keeps
// one within 64 MiB.
constexpr int kLargestSide = 4096;
// A film longer than this much sound is refused rather than held in memory.
constexpr std::size_t kLargestSound = 64u << 20;

std::string FfmpegText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct MovieReader::Streams {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  int videoIndex = -1, soundIndex = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;
  bool draining = false;

  // Also runs for a reader that Open gave up on halfway: each of these calls accepts a null
  // pointer, so members not yet allocated need no check.
  ~Streams() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&sound);
    avformat_close_input(&format);
  }
};

namespace {

// The caller owns the context. Null covers both a codec this FFmpeg build cannot decode and one
// that fails to open.
AVCodecContext* OpenDecoder(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (codec == nullptr) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (context == nullptr) return nullptr;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  return context;
}

}  // namespace

std::unique_ptr<MovieReader> MovieReader::Open(const std::string& hostPath, const std::string& name,
                                               std::string* error) {
  // Returning null from Open also destroys the half-built reader, whose Streams destructor then
  // releases whatever was opened so far.
  auto fail = [&](const std::string& reason) {
    if (error != nullptr) *error = name + ": " + reason;
    return nullptr;
  };
  std::unique_ptr<MovieReader> reader(new MovieReader);
  reader->streams_ = std::make_unique<Streams>();
  Streams& streams = *reader->streams_;
  // This level is global to the process, so it silences FFmpeg's log for other users of the
  // library too.
  av_log_set_level(AV_LOG_QUIET);
  int result = avformat_open_input(&streams.format, hostPath.c_str(), nullptr, nullptr);
  if (result < 0) return fail("cannot be opened as a film (" + FfmpegText(result) + ")");
  if (avformat_find_stream_info(streams.format, nullptr) < 0) return fail("holds no readable streams");
  streams.videoIndex = av_find_best_stream(streams.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (streams.videoIndex < 0) return fail("holds no pictures");
  streams.soundIndex = av_find_best_stream(streams.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  AVStream* video = streams.format->streams[streams.videoIndex];
  int width = video->codecpar->width, height = video->codecpar->height;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
    return fail("has a picture size out of range");
  }
  streams.video = OpenDecoder(video);
  if (streams.video == nullptr) return fail("has pictures in a form that cannot be decoded");
  // A failure here is not an error: sound stays null and ReadSound answers an empty string.
  if (streams.soundIndex >= 0) streams.sound = OpenDecoder(streams.format->streams[streams.soundIndex]);
  streams.packet = av_packet_alloc();
  streams.frame = av_frame_alloc();
  if (streams.packet == nullptr || streams.frame == nullptr) return fail("out of memory");
  reader->width_ = width;
  reader->height_ = height;
  AVRational rate = av_guess_frame_rate(streams.format, video, nullptr);
  // The rate only times pictures that carry no timestamp. 30000/1001 gives about 29.97 and is
  // taken; a rate outside 1 to 120 leaves framesPerSecond_ as it was.
  if (rate.num > 0 && rate.den > 0) {
    double fps = av_q2d(rate);
    if (fps >= 1 && fps <= 120) reader->framesPerSecond_ = fps;
  }
  return reader;
}

MovieReader::~MovieReader() = default;

// Asks the decoder for a picture first and feeds it a packet only when it has none ready, since
// one packet may yield no picture or several. False means the end of the film or a decoding error
// other than a refused packet.
bool MovieReader::NextFrame(std::vector<std::uint32_t>* pixels, double* seconds) {
  Streams& streams = *streams_;
  for (;;) {
    int result = avcodec_receive_frame(streams.video, streams.frame);
    if (result == 0) {
      AVFrame* frame = streams.frame;
      if (frame->width <= 0 || frame->height <= 0 || frame->width > kLargestSide || frame->height > kLargestSide ||
          frame->format < 0) {
        av_frame_unref(frame);
        continue;
      }
      // Scaled to the film's own size, so a damaged stream that changes size mid-way still fits.
      streams.scaler =
          sws_getCachedContext(streams.scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                               width_, height_, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (streams.scaler == nullptr) {
        av_frame_unref(frame);
        continue;
      }
      pixels->assign(static_cast<std::size_t>(width_) * height_, 0);
      std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(pixels->data()), nullptr, nullptr, nullptr};
      int pitches[4] = {width_ * 4, 0, 0, 0};
      sws_scale(streams.scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
      // Clears the alpha byte that the scaler fills in: 0xFF102030 becomes 0x00102030.
      for (std::uint32_t& pixel : *pixels) pixel &= 0xFFFFFF;
      AVRational base = streams.format->streams[streams.videoIndex]->time_base;
      std::int64_t stamp = frame->best_effort_timestamp;
      std::int64_t start = streams.format->streams[streams.videoIndex]->start_time;
      // Times count from the stream's own start: stamp 4500 with start 1500 and a time base of
      // 1/1000 gives 3.0 seconds. Without a stamp the picture's number decides, so number 50,
      // counted from 0, at 25 a second falls at 2.0.
      if (stamp != AV_NOPTS_VALUE && base.num > 0 && base.den > 0) {
        *seconds = static_cast<double>(stamp - (start != AV_NOPTS_VALUE ? start : 0)) * av_q2d(base);
      } else {
        *seconds = frameCount_ / framesPerSecond_;
      }
      if (*seconds < 0) *seconds = 0;
      ++frameCount_;
      av_frame_unref(frame);
      return true;
    }
    // EAGAIN is the decoder asking for more input. While draining there is none left to give, so
    // any result but a picture ends the film.
    if (result != AVERROR(EAGAIN) || streams.draining) return false;
    if (av_read_frame(streams.format, streams.packet) < 0) {
      // The null packet makes the decoder hand out the pictures it still holds back for
      // reordering; without it the last ones would be lost.
      streams.draining = true;
      avcodec_send_packet(streams.video, nullptr);
      continue;
    }
    // A packet the decoder refuses is left out; the next one may decode again.
    if (streams.packet->stream_index == streams.videoIndex) avcodec_send_packet(streams.video, streams.packet);
    av_packet_unref(streams.packet);
  }
}

std::string MovieReader::ReadSound() {
  Streams& streams = *streams_;
  std::string samples;
  if (streams.sound == nullptr) return samples;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* resampler = nullptr;
  AVChannelLayout input;
  if (streams.sound->ch_layout.nb_channels > 0) {
    av_channel_layout_copy(&input, &streams.sound->ch_layout);
  } else {
    av_channel_layout_default(&input, 2);
  }
  if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &input, streams.sound->sample_fmt,
                          streams.sound->sample_rate, 0, nullptr) < 0 ||
      swr_init(resampler) < 0) {
    swr_free(&resampler);
    av_channel_layout_uninit(&input);
    return samples;
  }
  auto take = [&](AVFrame* frame) {
    // The resampler is set up once for a single rate, sample format and channel count, so a frame
    // that differs in any of them is left out.
    if (frame->nb_samples <= 0 || frame->sample_rate != streams.sound->sample_rate ||
        frame->format != streams.sound->sample_fmt || frame->ch_layout.nb_channels != input.nb_channels) {
      return;
    }
    // An upper bound on the output, so the string grows first and is cut to what was really made.
    // At 4 bytes per stereo sample, a room of 1200 adds 4800 bytes, and 1024 samples made leave
    // 4096. A frame whose bound would pass kLargestSound is dropped.
    int room = swr_get_out_samples(resampler, frame->nb_samples);
    if (room <= 0 || samples.size() + static_cast<std::size_t>(room) * 4 > kLargestSound) return;
    std::size_t at = samples.size();
    samples.resize(at + static_cast<std::size_t>(room) * 4);
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(samples.data() + at);
    int made =
        swr_convert(resampler, &out, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    samples.resize(at + static_cast<std::size_t>(made > 0 ? made : 0) * 4);
  };
  bool ending = false;
  while (!ending) {
    if (av_read_frame(streams.format, streams.packet) < 0) {
      ending = true;
      avcodec_send_packet(streams.sound, nullptr);
    } else {
      // Noted before the unref, which resets the packet's stream index.
      bool ours = streams.packet->stream_index == streams.soundIndex;
      if (ours) avcodec_send_packet(streams.sound, streams.packet);
      av_packet_unref(streams.packet);
      if (!ours) continue;
    }
    // Also runs once after the null packet, to collect the frames the decoder was still holding at
    // the end of the file.
    while (avcodec_receive_frame(streams.sound, streams.frame) == 0) {
      take(streams.frame);
      av_frame_unref(streams.frame);
    }
  }
  swr_free(&resampler);
  av_channel_layout_uninit(&input);
  return samples;
}

}  // namespace platform
