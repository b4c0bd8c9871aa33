# The section navigator: which sections the side bar lists, its selection and its clicks.
target_sources(ftbinterview PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/navigator.h
  ${CMAKE_CURRENT_LIST_DIR}/navigator.cpp
)
