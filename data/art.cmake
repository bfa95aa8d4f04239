# Pictures, sounds, music and the opening movie, drawn and composed by the generators in tools/artgen.
# Each group is rewritten as a whole when its generator or an input changes; a stamp file marks it done.
set(HALVORAN_ART_DIR ${CMAKE_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${HALVORAN_ART_DIR})

# The game's pictures into the program folder.
add_custom_command(
  OUTPUT ${HALVORAN_ART_DIR}/pictures.stamp
  COMMAND halvoran-pictures art ${HALVORAN_GAME_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  COMMAND ${CMAKE_COMMAND} -E touch ${HALVORAN_ART_DIR}/pictures.stamp
  DEPENDS halvoran-pictures ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  COMMENT "pictures of the program folder"
  VERBATIM)

# Probe stand-ins of the same pictures (flat numbered cells) for screenshot tests.
add_custom_command(
  OUTPUT ${HALVORAN_ART_DIR}/probe.stamp
  COMMAND halvoran-pictures probe ${CMAKE_BINARY_DIR}/probe ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv
          ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  COMMAND ${CMAKE_COMMAND} -E touch ${HALVORAN_ART_DIR}/probe.stamp
  DEPENDS halvoran-pictures ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  COMMENT "probe pictures"
  VERBATIM)

set(HALVORAN_DATA_OUTPUTS ${HALVORAN_DATA_OUTPUTS} ${HALVORAN_ART_DIR}/pictures.stamp ${HALVORAN_ART_DIR}/probe.stamp)

# The contact sheets in docs/ are documentation: rewrite them by hand with these targets after changing the art.
add_custom_target(halvoran_contact_sheet
  COMMAND halvoran-pictures contact ${CMAKE_SOURCE_DIR}/docs/art-contact-sheet.png
  DEPENDS halvoran-pictures
  COMMENT "docs/art-contact-sheet.png"
  VERBATIM)
add_custom_target(halvoran_battle_contact_sheet
  COMMAND halvoran-pictures battle-contact ${CMAKE_SOURCE_DIR}/docs/battle/battle-art-contact-sheet.png
          ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  DEPENDS halvoran-pictures
  COMMENT "docs/battle/battle-art-contact-sheet.png"
  VERBATIM)
add_custom_target(halvoran_figure_contact_sheet
  COMMAND halvoran-pictures figure-contact ${CMAKE_SOURCE_DIR}/docs/battle/figure-contact-sheet.png
          ${CMAKE_CURRENT_SOURCE_DIR}/weapon.tsv ${CMAKE_CURRENT_SOURCE_DIR}/lists/unitdata.tsv
  DEPENDS halvoran-pictures
  COMMENT "docs/battle/figure-contact-sheet.png"
  VERBATIM)
add_custom_target(halvoran_ending_pictures
  COMMAND halvoran-pictures endings ${CMAKE_SOURCE_DIR}/docs/ending
  DEPENDS halvoran-pictures
  COMMENT "docs/ending/"
  VERBATIM)

# Sound effects and music (wave files of the program folder) and the music's MIDI scores.
add_custom_command(
  OUTPUT ${HALVORAN_ART_DIR}/sounds.stamp
  COMMAND halvoran-sounds ${HALVORAN_GAME_DIR} ${HALVORAN_ART_DIR}/scores
  COMMAND ${CMAKE_COMMAND} -E touch ${HALVORAN_ART_DIR}/sounds.stamp
  DEPENDS halvoran-sounds
  COMMENT "sounds and music"
  VERBATIM)
set(HALVORAN_DATA_OUTPUTS ${HALVORAN_DATA_OUTPUTS} ${HALVORAN_ART_DIR}/sounds.stamp)

# The opening movie, when FFmpeg is there (the game starts without it).
find_program(HALVORAN_FFMPEG ffmpeg)
if(HALVORAN_FFMPEG)
  add_custom_command(
    OUTPUT ${HALVORAN_GAME_DIR}/OPmove.mpg
    COMMAND halvoran-movie ${HALVORAN_FFMPEG} ${HALVORAN_GAME_DIR}/OPmove.mpg ${HALVORAN_ART_DIR}/movie
    DEPENDS halvoran-movie
    COMMENT "opening movie"
    VERBATIM)
  set(HALVORAN_DATA_OUTPUTS ${HALVORAN_DATA_OUTPUTS} ${HALVORAN_GAME_DIR}/OPmove.mpg)
else()
  message(STATUS "ffmpeg not found: the opening movie is not made")
endif()
