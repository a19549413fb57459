# The runtime's rooms and their public headers, the only headers another room includes
# (the host build checks it with the compiler's rooms, cmake/PublicHeaders.cmake). The
# compiler's code generator reads the GUI record layouts from records.h.
tarn_public_header_room(${CMAKE_CURRENT_LIST_DIR}/core runtime.h buffers.h)
tarn_public_header_room(${CMAKE_CURRENT_LIST_DIR}/gui gui.h records.h)
tarn_public_header_room(${CMAKE_CURRENT_LIST_DIR}/sqlite)
