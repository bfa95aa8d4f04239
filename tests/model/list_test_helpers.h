// Helpers of the tests of the small data files: catching a reader's file error and missing-file messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/error.h"
#include "platform/message_box.h"

namespace list_tests {

// Runs the reader; answers "" when it throws nothing, else the caption (the file) and the message
// of the tqCDataFileError it throws. Any other tqCError fails the test.
template <typename Reader>
std::string DataFileError(Reader read) {
  try {
    read();
  } catch (tqCDataFileError* error) {
    std::string text = error->GetCaption() + ": " + error->GetMessage();
    delete error;
    return text.empty() ? "?" : text;
  } catch (tqCError* error) {
    ADD_FAILURE() << "another error, code " << error->GetCode();
    delete error;
    return "?";
  }
  return "";
}

// Runs a loader of an essential file whose file is missing: answers the text of the one message box
// it showed, checking that it then threw the plain tqCError of code 0.
template <typename Reader>
std::string MissingFileMessage(Reader read) {
  platform::SetMessageBoxEcho(false);
  platform::TakeShownMessageBoxes();
  bool thrown = false;
  try {
    read();
  } catch (tqCError* error) {
    thrown = error->GetCode() == 0 && dynamic_cast<tqCDataFileError*>(error) == nullptr;
    delete error;
  }
  EXPECT_TRUE(thrown);
  auto boxes = platform::TakeShownMessageBoxes();
  if (boxes.size() != 1) return "";
  EXPECT_EQ(boxes[0].caption, "警告");
  return boxes[0].text;
}

}  // namespace list_tests
