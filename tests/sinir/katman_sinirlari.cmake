# Builds each planted target pair of tests/CMakeLists.txt (DENEMELER: "lower|higher|header" items)
# in the build folder YAPI: the lower one must fail, naming the header as missing; the higher one
# must compile. Any other outcome fails the test.
set(hatalar)
foreach(deneme IN LISTS DENEMELER)
  string(REPLACE "|" ";" parca "${deneme}")
  list(GET parca 0 alt)
  list(GET parca 1 ust)
  list(GET parca 2 baslik)

  execute_process(COMMAND ${CMAKE_COMMAND} --build ${YAPI} --target ${alt}
                  RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE cikti)
  string(REPLACE "." "\\." desen "${baslik}")
  if(sonuc EQUAL 0)
    list(APPEND hatalar "${alt} compiled: its layer can include ${baslik}")
  elseif(NOT cikti MATCHES "${desen}: No such file or directory")
    list(APPEND hatalar "${alt} failed, but not for want of ${baslik}:\n${cikti}")
  else()
    message(STATUS "${alt}: ${baslik} is out of reach, as it must be")
  endif()

  execute_process(COMMAND ${CMAKE_COMMAND} --build ${YAPI} --target ${ust}
                  RESULT_VARIABLE sonuc OUTPUT_VARIABLE cikti ERROR_VARIABLE cikti)
  if(NOT sonuc EQUAL 0)
    list(APPEND hatalar "${ust} did not compile, though its layer may include ${baslik}:\n${cikti}")
  else()
    message(STATUS "${ust}: ${baslik} compiles")
  endif()
endforeach()
if(hatalar)
  list(JOIN hatalar "\n" metin)
  message(FATAL_ERROR "${metin}")
endif()
