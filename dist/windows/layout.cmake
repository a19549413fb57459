# Lays out the Windows distribution folder from the home directory and the sources:
#   cmake -DDIST=<build/dist> -DDIST_WIN=<build/dist-win> -DSOURCE=<repository>
#         -P layout.cmake
# Every Windows program of the home directory goes in: tarn.exe today; the Windows
# builds of the tools and the GUI programs (IDE, find tool, help browser) as the build
# starts to make them.
file(GLOB programs ${DIST}/tarn*.exe ${DIST}/twdoctor.exe)
file(COPY ${programs} ${DIST}/TarnRT11.lib ${DIST}/lib DESTINATION ${DIST_WIN})
file(GLOB examples ${SOURCE}/examples/*.bas ${SOURCE}/examples/README.md)
file(COPY ${examples} DESTINATION ${DIST_WIN}/examples)
file(COPY ${DIST}/help DESTINATION ${DIST_WIN})
