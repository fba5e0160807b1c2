# Writes the software centre's listing from its template (cmake -DIN=... -DOUT=... -DURL=... -P).
# AppStream takes only web addresses for screenshots, so they are listed under URL, where the
# project publishes docs/screenshots; with no URL given the list is left out rather than broken.
file(READ "${IN}" text)
if(URL STREQUAL "")
  string(REGEX REPLACE "[ ]*<screenshots>.*</screenshots>\n" "" text "${text}")
else()
  string(REGEX REPLACE "/+$" "" URL "${URL}")
  string(REPLACE "@TALVO_SCREENSHOT_URL@" "${URL}" text "${text}")
endif()
file(WRITE "${OUT}" "${text}")
